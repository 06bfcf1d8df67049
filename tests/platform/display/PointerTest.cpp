/*
 * Drives a stage with pointer moves, presses and taps and checks which object is chosen as the
 * target and which events follow. Listeners write short lines into a shared log, so the order of
 * events is tested along with their number. The hit rules are a table of small scenes, each with
 * one point and the name expected there. The remaining tests follow the pointer over time:
 * entering and leaving, button states, the cursor and dragging.
 */
#include "Support.h"

#include "platform/display/Bitmap.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::test;

namespace {
// The list only refers to its array. Both last for the whole program because the list is
// initialised in place at namespace scope.
const std::initializer_list<std::string_view> TOUCH{MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK};
} // namespace

TEST(Pointer, ATapIsDownUpAndClickBubblingToTheStage)
{
    StageRig rig;
    auto holder = named("holder");
    auto button = box("button", 100, 100, 50, 50);
    holder->addChild(button);
    rig.stage->addChild(holder);
    auto log = make<EventLog>();
    // Each log line names the listening object, the event and, after the >, the target. On the
    // stage the two names differ, which shows the bubbling.
    log->listenWithTarget(*button, TOUCH);
    log->listenWithTarget(*rig.stage, TOUCH);

    rig.tap(*button);
    EXPECT_EQ(log->take(), (Lines{"button:mouseDown>button", "stage:mouseDown>button", "button:mouseUp>button",
                                  "stage:mouseUp>button", "button:click>button", "stage:click>button"}));

    // Pressed on the button and released off it: no click, and the stage hears the release.
    rig.stage->pointerDown(120, 120);
    rig.stage->pointerUp(500, 500);
    EXPECT_EQ(log->take(), (Lines{"button:mouseDown>button", "stage:mouseDown>button", "stage:mouseUp>stage"}));
}

TEST(Pointer, EventsCarryTheirPlaces)
{
    StageRig rig;
    auto button = box("button", 100, 50, 50, 50);
    // The scale makes local and stage distances differ: stage x 140 is (140 - 100) / 2 = 20 inside
    // the button, while y is just 60 - 50 = 10. The button already counts as released in mouseUp.
    button->setScaleX(2);
    rig.stage->addChild(button);
    auto log = make<EventLog>();
    std::vector<std::string> seen;
    for (auto type : TOUCH)
        button->addEventListener(
            type, log.operator->(),
            [&](Event& e) {
                auto& m = dynamic_cast<MouseEvent&>(e);
                seen.push_back(e.type() + " " + std::to_string(int(m.localX())) + "," +
                               std::to_string(int(m.localY())) + " " + std::to_string(int(m.stageX())) + "," +
                               std::to_string(int(m.stageY())) + (m.buttonDown() ? " down" : ""));
            },
            log->nextTag++);
    // A fresh tag for each listener keeps the three registrations of one owner apart.
    rig.tap({140, 60});
    EXPECT_EQ(seen,
              (std::vector<std::string>{"mouseDown 20,10 140,60 down", "mouseUp 20,10 140,60", "click 20,10 140,60"}));
}

TEST(Pointer, WhatIsHit)
{
    // build fills the stage it is given; the probe point is in stage coordinates and the target is
    // compared by name.
    struct Case {
        const char* name;
        std::function<Ref<DisplayObjectContainer>(Stage&)> build;
        Point at;
        const char* target;
    };
    const std::vector<Case> cases{
        {"an invisible object is not hit",
         [](Stage& s) {
             s.addChild(box("under", 0, 0, 100, 100));
             auto over = box("over", 0, 0, 100, 100);
             over->setVisible(false);
             s.addChild(over);
             return Ref<DisplayObjectContainer>(s);
         },
         {50, 50},
         "under"},
        {"a clear fill is hit",
         [](Stage& s) {
             s.addChild(box("under", 0, 0, 100, 100));
             s.addChild(box("clear", 0, 0, 100, 100, 0));
             return Ref<DisplayObjectContainer>(s);
         },
         {50, 50},
         "clear"},
        {"a bare picture gives its sprite a hit area",
         [](Stage& s) {
             auto item = named("item");
             auto picture = make<Bitmap>(make<BitmapData>(40, 40));
             // The picture covers x 10 to 50, and (30, 20) falls on it. A bitmap cannot be a
             // target, so its sprite is reported.
             picture->setX(10);
             item->addChild(picture);
             s.addChild(item);
             return Ref<DisplayObjectContainer>(s);
         },
         {30, 20},
         "item"},
        {"a wire over a plug does not hide the plug",
         [](Stage& s) {
             auto popup = named("popup");
             popup->addChild(box("plug", 100, 100, 40, 40));
             // Added last and therefore on top, and it covers the point as well. A shape takes no
             // pointer itself, so the search goes on to the plug before the popup is considered.
             popup->addChild(filledShape("wire", 0, 110, 400, 10));
             s.addChild(popup);
             return Ref<DisplayObjectContainer>(s);
         },
         {120, 115},
         "plug"},
        {"a wire over nothing interactive counts for its sprite",
         [](Stage& s) {
             auto popup = named("popup");
             popup->addChild(box("plug", 100, 100, 40, 40));
             // The same scene as above, probed at x = 300, where the wire is the only thing drawn.
             popup->addChild(filledShape("wire", 0, 110, 400, 10));
             s.addChild(popup);
             return Ref<DisplayObjectContainer>(s);
         },
         {300, 115},
         "popup"},
        {"a full-screen picture canvas over everything blocks nothing",
         [](Stage& s) {
             s.addChild(box("button", 100, 100, 40, 40));
             // Its parent is the stage itself, so the hit on the picture gives way to the button
             // under it.
             s.addChild(make<Bitmap>(make<BitmapData>(800, 600)));
             return Ref<DisplayObjectContainer>(s);
         },
         {120, 120},
         "button"},
        {"a popup's own picture keeps taps from the room beneath",
         [](Stage& s) {
             s.addChild(box("roomItem", 100, 100, 40, 40));
             auto popup = named("popup");
             // Covers the point (120, 120), while the close button starts at x = 250. With no
             // child to take it, the popup does, ahead of the room item further down.
             popup->addChild(make<Bitmap>(make<BitmapData>(300, 300)));
             popup->addChild(box("close", 250, 0, 50, 50));
             s.addChild(popup);
             return Ref<DisplayObjectContainer>(s);
         },
         {120, 120},
         "popup"},
        {"a picture in a sprite that takes no pointer lets the search go on below",
         [](Stage& s) {
             s.addChild(box("under", 0, 0, 100, 100));
             auto deaf = named("deaf");
             deaf->addChild(make<Bitmap>(make<BitmapData>(100, 100)));
             // The picture would count for this sprite, but the sprite declines, so the box
             // underneath is reached.
             deaf->setMouseEnabled(false);
             s.addChild(deaf);
             return Ref<DisplayObjectContainer>(s);
         },
         {50, 50},
         "under"},
        {"a sprite that takes no pointer still lets its children take it",
         [](Stage& s) {
             auto deaf = box("deaf", 0, 0, 200, 200);
             // Rules out the sprite's own 200 x 200 area, not what is inside it.
             deaf->setMouseEnabled(false);
             deaf->addChild(box("child", 10, 10, 20, 20));
             s.addChild(deaf);
             return Ref<DisplayObjectContainer>(s);
         },
         {20, 20},
         "child"},
        {"without pointer children the container is hit as a whole",
         [](Stage& s) {
             auto actor = named("actor");
             actor->addChild(box("limb", 10, 10, 20, 20));
             // The limb still supplies the area that is hit, but the container is named as the
             // target.
             actor->setMouseChildren(false);
             s.addChild(actor);
             return Ref<DisplayObjectContainer>(s);
         },
         {20, 20},
         "actor"},
        {"a deaf label on a button leaves the tap to the button",
         [](Stage& s) {
             auto button = box("button", 0, 0, 200, 50);
             auto label = named<TextField>("label");
             label->setText("Play");
             label->setMouseEnabled(false);
             button->addChild(label);
             s.addChild(button);
             return Ref<DisplayObjectContainer>(s);
         },
         {10, 10},
         "button"},
        {"a text field is hit on its box",
         [](Stage& s) {
             s.addChild(box("under", 0, 0, 200, 200));
             // No text is set: at (90, 90) it is the field's box that is hit, not any letters.
             auto field = named<TextField>("field");
             s.addChild(field);
             return Ref<DisplayObjectContainer>(s);
         },
         {90, 90},
         "field"},
        {"a hit area stands for the sprite's content",
         [](Stage& s) {
             auto area = box("area", 300, 300, 10, 10);
             // A hit area works even while it is invisible. The point (305, 305) lies far outside
             // the target's own 100 x 100 box, so only the area can explain the hit.
             area->setVisible(false);
             s.addChild(area);
             auto target = box("target", 0, 0, 100, 100);
             target->setHitArea(area.operator->());
             s.addChild(target);
             s.addChild(box("elsewhere", 500, 500, 10, 10));
             return Ref<DisplayObjectContainer>(s);
         },
         {305, 305},
         "target"},
        {"nothing hit: the stage",
         [](Stage& s) {
             s.addChild(box("far", 500, 500, 10, 10));
             return Ref<DisplayObjectContainer>(s);
         },
         {5, 5},
         "stage"},
    };
    for (const Case& c : cases) {
        // A new stage for each scene, so nothing from the scene before can be hit.
        StageRig rig;
        c.build(*rig.stage);
        EXPECT_EQ(rig.stage->targetAt(c.at.x, c.at.y).name(), c.target) << c.name;
    }
}

TEST(Pointer, OverOutAndRollsAsThePointerMoves)
{
    StageRig rig;
    auto a = box("a", 0, 0, 100, 100);
    auto b = box("b", 200, 0, 100, 100);
    auto inner = box("inner", 10, 10, 20, 20);
    b->addChild(inner);
    rig.stage->addChild(a);
    rig.stage->addChild(b);
    auto log = make<EventLog>();
    const std::initializer_list<std::string_view> moves{MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT,
                                                        MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT};
    for (DisplayObject* d : {a.operator->(), b.operator->(), inner.operator->()})
        log->listenWithTarget(*d, moves);

    // Coming from nowhere, the object gets rollOver before mouseOver.
    rig.stage->pointerMove(50, 50);
    EXPECT_EQ(log->take(), (Lines{"a:rollOver>a", "a:mouseOver>a"}));
    // Movement within the same target is silent.
    rig.stage->pointerMove(60, 50);
    EXPECT_EQ(log->take(), Lines{});
    // The old target is left completely before the new one is entered.
    rig.stage->pointerMove(250, 80);
    EXPECT_EQ(log->take(), (Lines{"a:mouseOut>a", "a:rollOut>a", "b:rollOver>b", "b:mouseOver>b"}));
    rig.stage->pointerMove(215, 15); // onto a child of b: b is not left
    // mouseOver bubbles, so b hears the one from its child. The roll events do not, and b gets no
    // rollOut because the pointer is still within it.
    EXPECT_EQ(log->take(),
              (Lines{"b:mouseOut>b", "inner:rollOver>inner", "inner:mouseOver>inner", "b:mouseOver>inner"}));
    rig.stage->pointerMove(500, 500);
    // mouseOut is dispatched once and bubbles; rollOut goes separately to each object left, from
    // the inside out, with that object as its target.
    EXPECT_EQ(log->take(), (Lines{"inner:mouseOut>inner", "b:mouseOut>inner", "inner:rollOut>inner", "b:rollOut>b"}));
}

TEST(Pointer, ASimpleButtonShowsItsStatesAndClicks)
{
    StageRig rig;
    auto up = box("up", 0, 0, 60, 30), over = box("over", 0, 0, 60, 30), down = box("down", 0, 0, 60, 30);
    // Twice as high as the pictures, so y = 45 can be hit only through this area.
    auto hit = box("hit", 0, 0, 60, 60);
    auto button = make<SimpleButton>(up, over, down, hit);
    button->setName("button");
    button->setX(100);
    rig.stage->addChild(button);
    auto log = make<EventLog>();
    log->listen(*button, TOUCH);
    auto shown = [&] { return button->currentStateObject()->name(); };

    EXPECT_EQ(shown(), "up");
    rig.stage->pointerMove(110, 45); // below the pictures, inside the hit area
    EXPECT_EQ(shown(), "over");
    EXPECT_EQ(rig.stage->cursor(), Cursor::Hand);
    rig.stage->pointerDown(110, 45);
    EXPECT_EQ(shown(), "down");
    // Dragging off while pressed shows the up state, but the press is remembered: coming back
    // shows down again, and releasing there still clicks.
    rig.stage->pointerMove(300, 300);
    EXPECT_EQ(shown(), "up");
    rig.stage->pointerMove(110, 45);
    EXPECT_EQ(shown(), "down");
    rig.stage->pointerUp(110, 45);
    EXPECT_EQ(shown(), "over");
    EXPECT_EQ(log->take(), (Lines{"button:mouseDown", "button:mouseUp", "button:click"}));

    // Takes effect at once, although the pointer is still resting on the button.
    button->setEnabled(false);
    EXPECT_EQ(shown(), "up");
    rig.tap({110, 45});
    EXPECT_EQ(log->take(), Lines{});
    EXPECT_EQ(rig.stage->cursor(), Cursor::Arrow);
}

TEST(Pointer, TheCursorFollowsButtonMode)
{
    StageRig rig;
    auto item = box("item", 0, 0, 100, 100);
    item->addChild(box("part", 10, 10, 10, 10));
    rig.stage->addChild(item);
    rig.stage->pointerMove(50, 50);
    EXPECT_EQ(rig.stage->cursor(), Cursor::Arrow);
    // The cursor changes without a pointer move, so it depends on the object's present settings
    // and not on those at the last move.
    item->setButtonMode(true);
    EXPECT_EQ(rig.stage->cursor(), Cursor::Hand);
    rig.stage->pointerMove(15, 15); // over a part of it
    EXPECT_EQ(rig.stage->cursor(), Cursor::Hand);
    item->setUseHandCursor(false);
    EXPECT_EQ(rig.stage->cursor(), Cursor::Arrow);
    // Switched on again so that the arrow after the next move can come only from leaving the item.
    item->setUseHandCursor(true);
    rig.stage->pointerMove(500, 500);
    EXPECT_EQ(rig.stage->cursor(), Cursor::Arrow);
}

TEST(Pointer, DraggingFollowsThePointerWithinItsBounds)
{
    StageRig rig;
    auto tray = named("tray");
    // Sets the tray's coordinates apart from the stage's, since dragging has to convert between
    // them.
    tray->setX(100);
    auto piece = box("piece", 20, 20, 10, 10);
    tray->addChild(piece);
    rig.stage->addChild(tray);

    rig.stage->pointerDown(125, 25);
    // The grip is kept: the pointer is 5 right of and 5 below the piece's origin. At stage (145,
    // 65) it is at (45, 65) in the tray, so the piece goes to (40, 60).
    piece->startDrag();
    rig.stage->pointerMove(145, 65);
    EXPECT_EQ(piece->x(), 40);
    EXPECT_EQ(piece->y(), 60);
    piece->stopDrag();
    rig.stage->pointerMove(300, 300);
    EXPECT_EQ(piece->x(), 40);

    // Locking to the pointer moves the piece right away, without waiting for a move. The pointer
    // is at (200, 300) in the tray, and the bounds, also in tray coordinates, hold the piece at
    // (50, 50).
    piece->startDrag(true, Rectangle{0, 0, 50, 50});
    EXPECT_EQ(piece->x(), 50);
    EXPECT_EQ(piece->y(), 50);
    // Back inside the bounds the piece sits exactly under the pointer: 110 - 100 = 10, and y = 20.
    rig.stage->pointerMove(110, 20);
    EXPECT_EQ(piece->x(), 10);
    EXPECT_EQ(piece->y(), 20);
}
