/*
 * Builds small display trees and checks their events, child order, geometry, hit tests and redraw
 * requests. The helpers name the objects and fill boxes, and an EventLog collects "name:event"
 * lines that take() hands over and clears. Many steps build on the state left by the one before,
 * so their order matters. Whether an object hangs under a Stage decides which events it gets and
 * whether its changes ask for a redraw.
 */
#include "Support.h"

#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace platform;
using namespace platform::test;

namespace {
const std::vector<std::string_view> TREE_EVENTS{Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE,
                                                Event::REMOVED_FROM_STAGE};

void listenTree(EventLog& log, DisplayObject& d)
{
    for (auto type : TREE_EVENTS)
        log.listen(d, {type});
}
} // namespace

TEST(DisplayTree, StageEventsReachDescendantsAndComeAgainOnAMove)
{
    auto stage = make<Stage>();
    auto log = make<EventLog>();
    auto a = named("a"), b = named("b"), c = named("c");
    // b is put in place before anything is logged or on the stage, so its later events can come
    // only from a's moves.
    a->addChild(b);
    for (DisplayObject* d : {a.operator->(), b.operator->(), c.operator->()})
        listenTree(*log, *d);

    stage->addChild(c);
    // Drops c's own arrival from the log.
    log->take();
    stage->addChild(a);
    // Only a gets `added`, as b's parent did not change. The stage events go to both, parent
    // first.
    EXPECT_EQ(log->take(), (Lines{"a:added", "a:addedToStage", "b:addedToStage"}));
    EXPECT_EQ(b->stage(), stage.operator->());

    // A move is a full departure followed by a full arrival, although both places are on the same
    // stage.
    c->addChild(a); // from one place on the stage to another
    EXPECT_EQ(log->take(), (Lines{"a:removed", "a:removedFromStage", "b:removedFromStage", "a:added", "a:addedToStage",
                                  "b:addedToStage"}));

    c->removeChild(a);
    EXPECT_EQ(log->take(), (Lines{"a:removed", "a:removedFromStage", "b:removedFromStage"}));
    EXPECT_EQ(b->stage(), nullptr);

    auto offStage = named("off");
    offStage->addChild(a);
    // The new parent is not on a stage, so no stage event follows.
    EXPECT_EQ(log->take(), (Lines{"a:added"}));
}

TEST(DisplayTree, RemovedListenersStillFindTheChildInPlace)
{
    auto stage = make<Stage>();
    auto parent = named("parent");
    auto child = named("child");
    stage->addChild(parent);
    parent->addChild(child);
    auto log = make<EventLog>();
    bool present = false;
    child->addEventListener(Event::REMOVED_FROM_STAGE, log.operator->(),
                            [&](Event&) { present = child->parent() == parent.operator->() && child->stage(); });
    parent->removeChild(child);
    EXPECT_TRUE(present);
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(DisplayTree, ChildListOperations)
{
    auto p = named("p");
    auto a = named("a"), b = named("b"), c = named("c");
    p->addChild(a);
    p->addChild(b);
    p->addChildAt(c, 0);
    // Joins the names from index 0, the bottom, to the top.
    auto order = [&] {
        std::string s;
        for (const auto& ch : p->children())
            s += ch->name();
        return s;
    };
    EXPECT_EQ(order(), "cab");
    p->addChild(c); // already a child: it moves to the top
    EXPECT_EQ(order(), "abc");
    p->setChildIndex(c, 0);
    EXPECT_EQ(order(), "cab");
    p->swapChildren(c, b);
    EXPECT_EQ(order(), "bac");
    EXPECT_EQ(p->getChildByName("a"), a.operator->());
    EXPECT_EQ(p->getChildByName("zz"), nullptr);
    // After the swap the order is b, a, c.
    EXPECT_EQ(p->getChildIndex(c), 2u);
    // An object counts as containing itself.
    EXPECT_TRUE(p->contains(*p));
    EXPECT_FALSE(a->contains(*p));

    auto grandChild = named("g");
    a->addChild(grandChild);
    EXPECT_TRUE(p->contains(*grandChild));
    // p is already above grandChild, so this would close the tree into a ring.
    EXPECT_THROW(grandChild->addChild(p), std::invalid_argument);
    EXPECT_THROW(p->addChildAt(named("x"), 9), std::out_of_range);
    // Only a direct child can be removed; a grandchild is refused even though contains() finds it.
    EXPECT_THROW(p->removeChild(*grandChild), std::invalid_argument);

    // Removes from index 1 to the end, that is a and c.
    p->removeChildren(1);
    EXPECT_EQ(order(), "b");
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(DisplayTree, BoundsIncludeInvisibleAndClearChildren)
{
    auto p = named("p");
    auto seen = box("seen", 10, 10, 20, 20);
    auto hidden = box("hidden", 100, 0, 10, 10);
    auto clear = box("clear", 0, 50, 10, 10, 0.0);
    hidden->setVisible(false);
    for (auto* c : {seen.operator->(), hidden.operator->(), clear.operator->()})
        p->addChild(*c);
    // The hidden box reaches x = 110 and the clear one y = 60, so leaving either out would shrink
    // the result.
    EXPECT_EQ(p->getBounds(p.operator->()), (Rectangle{0, 0, 110, 60}));

    p->setX(5);
    p->setScaleX(2);
    // With no target the bounds include p's own transform: 110 * 2 = 220 wide, moved by 5.
    // Measured in p itself, as in the next check, that transform does not count.
    EXPECT_EQ(p->getBounds(nullptr), (Rectangle{5, 0, 220, 60}));
    EXPECT_EQ(seen->getBounds(p.operator->()), (Rectangle{10, 10, 20, 20}));
    EXPECT_DOUBLE_EQ(p->width(), 220);
}

TEST(DisplayTree, SettingASizeScalesByTheBounds)
{
    auto p = named("p");
    p->addChild(box("inner", 10, 0, 50, 20));
    // The scale is the wanted size over the unscaled content: 200 / 50 = 4. The content's offset
    // of 10 is not part of its width.
    p->setWidth(200);
    EXPECT_DOUBLE_EQ(p->scaleX(), 4);
    EXPECT_DOUBLE_EQ(p->width(), 200);
    p->setHeight(10);
    EXPECT_DOUBLE_EQ(p->scaleY(), 0.5);

    auto empty = named("empty");
    // Nothing is drawn, so there is no width to divide by; the scale stays at 1 instead of
    // becoming infinite.
    empty->setWidth(100);
    empty->setHeight(100);
    EXPECT_EQ(empty->scaleX(), 1);
    EXPECT_EQ(empty->scaleY(), 1);
    EXPECT_EQ(empty->width(), 0);
}

TEST(DisplayTree, TransformsComposeDownTheTree)
{
    auto outer = named("outer"), inner = named("inner");
    outer->addChild(inner);
    outer->setX(100);
    outer->setRotation(90);
    inner->setX(10);
    inner->setScaleY(3);

    Point g = inner->localToGlobal({1, 1});
    EXPECT_NEAR(g.x, 100 - 3, 1e-9); // inner (1, 1) -> (11, 3) in outer -> rotated a quarter turn
    EXPECT_NEAR(g.y, 11, 1e-9);
    Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 1, 1e-9);

    // Angles are kept above -180 and up to 180: 270 becomes -90, and -180 becomes 180.
    outer->setRotation(270);
    EXPECT_EQ(outer->rotation(), -90);
    // Compared exactly, which a plain sine and cosine would fail by leaving tiny remainders where
    // 0 belongs.
    EXPECT_EQ(outer->matrix(), (Matrix{0, -1, 1, 0, 100, 0})); // quarter turns are exact
    outer->setRotation(-180);
    EXPECT_EQ(outer->rotation(), 180);
    EXPECT_TRUE(outer->matrix().isAxisAligned());
    outer->setAlpha(0.3);
    // Holds only if alpha is not rounded to coarser steps.
    EXPECT_EQ(outer->alpha(), 0.3);

    auto flipped = named("flipped");
    // A mirrored matrix has no single reading. The scale x is taken as a length, 2, so the flip
    // goes into scale y, and a half turn makes up the signs: -1 * 2 = -2 and -1 * -3 = 3. Either
    // sign of 180 is the same turn.
    flipped->setMatrix({-2, 0, 0, 3, 4, 5});
    EXPECT_DOUBLE_EQ(flipped->scaleX(), 2);
    EXPECT_DOUBLE_EQ(flipped->scaleY(), -3);
    EXPECT_DOUBLE_EQ(std::abs(flipped->rotation()), 180);
    EXPECT_EQ(flipped->x(), 4);
}

TEST(DisplayTree, HitTestsOfPointsAndObjects)
{
    auto stage = make<Stage>();
    auto ring = named<Shape>("ring");
    ring->graphics().beginFill(0);
    ring->graphics().drawCircle(50, 50, 50);
    ring->graphics().drawCircle(50, 50, 20); // a hole: fills are even-odd
    ring->graphics().endFill();
    auto holder = named("holder");
    holder->setX(100);
    holder->addChild(ring);
    stage->addChild(holder);

    struct Case {
        double x, y;
        bool shape;
        bool expected;
    };
    // The holder's box is 100 to 200 by 0 to 100. The centre (150, 50) is in the box but in the
    // hole; (110, 50) is 40 from the centre, on the ring; (102, 2) is in a corner of the box,
    // about 68 from the centre and so outside the circle; (99, 50) misses both.
    for (auto [x, y, shape, expected] : std::initializer_list<Case>{{150, 50, false, true},
                                                                    {150, 50, true, false},
                                                                    {110, 50, true, true},
                                                                    {102, 2, false, true},
                                                                    {102, 2, true, false},
                                                                    {99, 50, false, false}})
        EXPECT_EQ(holder->hitTestPoint(x, y, shape), expected) << x << "," << y << " shape " << shape;

    // `near` overlaps the holder's box just at its corner, where the ring does not reach, so
    // objects are compared by their bounds and not by their shapes.
    auto far = box("far", 300, 300, 10, 10), near = box("near", 190, 90, 20, 20);
    stage->addChild(far);
    stage->addChild(near);
    EXPECT_TRUE(holder->hitTestObject(*near));
    EXPECT_FALSE(holder->hitTestObject(*far));
}

TEST(DisplayTree, ARedrawIsAskedOnlyForChangesThatShow)
{
    auto stage = make<Stage>();
    auto shown = box("shown", 0, 0, 10, 10);
    stage->addChild(shown);
    stage->clearRedraw();

    auto offStage = box("off", 0, 0, 10, 10);
    offStage->setX(40);
    offStage->graphics().drawCircle(0, 0, 5);
    // Neither moving nor drawing outside the stage may ask for a redraw.
    EXPECT_FALSE(stage->needsRedraw());

    shown->setX(0); // no change
    EXPECT_FALSE(stage->needsRedraw());

    auto upState = make<MovieClip>(std::make_shared<Timeline>(Timeline{{{}, {}}}));
    upState->stop();
    stage->addChild(make<SimpleButton>(upState, nullptr, nullptr, nullptr));
    // Adding the button asked for a redraw itself, so the flag is cleared to let each change below
    // set it anew.
    stage->clearRedraw();

    // Each change runs once, on what the earlier ones left. After setVisible(false) the box is
    // hidden, yet changes to it still ask for a redraw. offStage must be added before it can be
    // removed.
    auto changes = std::initializer_list<std::function<void()>>{
        [&] { upState->gotoAndStop(2); }, // a button's picture is not its child, yet it shows
        [&] { shown->setX(3); },
        [&] { shown->setAlpha(0.5); },
        [&] { shown->setVisible(false); },
        [&] { shown->graphics().lineTo(4, 4); },
        [&] { shown->setColorTransform(ColorTransform::tint(0xFF0000)); },
        [&] { shown->setFilters({GlowFilter{}}); },
        [&] { stage->addChild(offStage); },
        [&] { stage->removeChild(offStage); },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_TRUE(stage->needsRedraw());
        stage->clearRedraw();
    }

    auto pixels = make<BitmapData>(4, 4);
    auto picture = make<Bitmap>(pixels);
    stage->addChild(picture);
    stage->clearRedraw();
    // The bitmap itself is untouched: a write to the pixels it shows has to reach the stage
    // through it.
    pixels->setPixel32(1, 1, 0xFF000000);
    EXPECT_TRUE(stage->needsRedraw());
    stage->clearRedraw();
    stage->removeChild(picture);
    // Removing the picture asks for a redraw too; without clearing that, the last check could not
    // show that the pixels no longer reach the stage.
    stage->clearRedraw();
    pixels->setPixel32(2, 2, 0xFF000000);
    EXPECT_FALSE(stage->needsRedraw());
}
