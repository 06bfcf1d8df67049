#pragma once
// Graphics for dialogs made in code: a box whose body is a clip and whose text is a real field,
// and option buttons with a text field on a clip background, with one frame or two.

#include "engine/support/RoomGraphics.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/Timeline.h"

#include <memory>
#include <string>

namespace enginetest {

/// A clip named `name` of `frames` frames, each a `w` by `h` rectangle.
inline platform::Ref<platform::MovieClip> rectClip(const std::string& name, double w, double h, int frames = 1)
{
    // Each frame is 20 wider than the one before it, so a test can tell frames apart by width:
    // with `w` 60, frame 1 is 60 wide and frame 2 is 80. A count of 0 gives a timeline without
    // frames.
    auto timeline = std::make_shared<platform::Timeline>();
    for (int f = 1; f <= frames; ++f) {
        platform::TimelineFrame frame;
        platform::TimelineChild child;
        child.id = 1;
        // The values are captured by copy because the timeline keeps this function and calls it
        // after rectClip has returned.
        child.create = [w, h, f] {
            auto face = platform::make<platform::Sprite>();
            face->graphics().beginFill(0x223344);
            face->graphics().drawRect(0, 0, w + (f - 1) * 20, h);
            return platform::Ref<platform::DisplayObject>(face);
        };
        frame.children.push_back(std::move(child));
        timeline->frames.push_back(std::move(frame));
    }
    auto clip = platform::make<platform::MovieClip>(timeline);
    clip->setName(name);
    return clip;
}

// An empty field with a set size; callers find it by its name, so the name must match the part it
// stands for.
inline platform::Ref<platform::TextField> field(const std::string& name, double w = 100, double h = 20)
{
    auto txt = platform::make<platform::TextField>();
    txt->setName(name);
    txt->setWidth(w);
    txt->setHeight(h);
    return txt;
}

/// "test::DialogBox_GD": "bgcenter", "txt" and, with `caps`, "bgtop" and "bgbottom".
inline const platform::Class& dialogGraphic(bool caps = false)
{
    // The name is also the key for `once`, so the plain and the capped box need names of their
    // own; under a shared one, the second kind asked for would get the shape of the first.
    std::string name = caps ? "test::CappedDialogBox_GD" : "test::DialogBox_GD";
    return once(name, [name, caps]() -> const platform::Class& {
        return platform::ClassRegistry::global().add(name, &platform::Sprite::staticClass(),
                                                     [caps](const platform::Class& self, const platform::Value*) {
                                                         auto box = platform::make<platform::Sprite>();
                                                         // Nothing here positions the parts, so they all
                                                         // start at the box's origin, overlapping. The body
                                                         // is 100 by 60 and the field 100 by 20.
                                                         box->addChild(rectClip("bgcenter", 100, 60));
                                                         box->addChild(field("txt"));
                                                         if (caps) {
                                                             // The caps are as wide as the body, 100, and only 8
                                                             // high, so the three heights add up to 76 when
                                                             // stacked.
                                                             box->addChild(rectClip("bgtop", 100, 8));
                                                             box->addChild(rectClip("bgbottom", 100, 8));
                                                         }
                                                         // The object is a plain sprite; this marks it as an
                                                         // instance of the registered class, so that it
                                                         // answers with that class and not with Sprite.
                                                         box->setObjectClass(self);
                                                         return platform::RefPtr<platform::Object>(box);
                                                     });
    });
}

/// "test::DialogBtn_GD" (a sprite) or "test::HoverDialogBtn_GD" (a clip whose frame 2 is wider).
inline const platform::Class& dialogBtnGraphic(bool frames = false)
{
    std::string name = frames ? "test::HoverDialogBtn_GD" : "test::DialogBtn_GD";
    return once(name, [name, frames]() -> const platform::Class& {
        // Without frames the button is a sprite with fixed children. The other branch must
        // register MovieClip as the base, because its object is one and has frames to go to.
        if (!frames)
            return platform::ClassRegistry::global().add(name, &platform::Sprite::staticClass(),
                                                         [](const platform::Class& self, const platform::Value*) {
                                                             auto btn = platform::make<platform::Sprite>();
                                                             btn->addChild(rectClip("bg", 60, 30));
                                                             btn->addChild(field("txt"));
                                                             btn->setObjectClass(self);
                                                             return platform::RefPtr<platform::Object>(btn);
                                                         });
        // Built once, at registration, and shared by all buttons of this class; the lambda below
        // holds it through the shared pointer.
        auto timeline = std::make_shared<platform::Timeline>();
        for (int f = 1; f <= 2; ++f) {
            platform::TimelineFrame frame;
            frame.label = "f" + std::to_string(f);
            platform::TimelineChild bg;
            // The background's id changes with the frame, 1 then 2, as each frame has a rectangle
            // of its own width. The text field keeps id 10 in both.
            bg.id = f;
            bg.name = "bg";
            // This clip has a single frame, so the width follows the button's frame and not the
            // background's: 60 on frame 1, 80 on frame 2.
            bg.create = [f] { return platform::Ref<platform::DisplayObject>(rectClip("bg", 60 + (f - 1) * 20, 30)); };
            platform::TimelineChild txt;
            txt.id = 10;
            txt.name = "txt";
            txt.create = [] { return platform::Ref<platform::DisplayObject>(field("txt")); };
            frame.children = {bg, txt};
            timeline->frames.push_back(std::move(frame));
        }
        return platform::ClassRegistry::global().add(name, &platform::MovieClip::staticClass(),
                                                     [timeline](const platform::Class& self, const platform::Value*) {
                                                         auto clip = platform::make<platform::MovieClip>(timeline);
                                                         clip->setObjectClass(self);
                                                         return platform::RefPtr<platform::Object>(clip);
                                                     });
    });
}

} // namespace enginetest
