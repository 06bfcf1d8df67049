#pragma once
// Puzzle popup graphics made in code (key buttons, clips of n frames, text fields in a row), a
// view on a headless stage to show them in, and a recorder of the popup's HelperEvents.

#include "engine/Ventora/events/HelperEvent.h"
#include "engine/display/View.h"
#include "engine/support/TestGraphics.h"
#include "engine/utils/GraphicsDesignExtension.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace puzzletest {

/// A key button, a clip of `frames` frames, or a 40 by 40 text field.
struct Part {
    std::string name;
    int frames = 0;
    bool field = false;
};

inline Part key(std::string name) { return {std::move(name), 0, false}; }
inline Part clip(std::string name, int frames) { return {std::move(name), frames, false}; }
inline Part field(std::string name) { return {std::move(name), 0, true}; }

inline platform::Ref<platform::DisplayObject> clipOf(int frames)
{
    auto timeline = std::make_shared<platform::Timeline>();
    for (int f = 1; f <= frames; ++f) {
        platform::TimelineFrame frame;
        platform::TimelineChild child;
        child.id = 1;
        child.name = "face";
        child.create = [] { return enginetest::box("face", 0); };
        frame.children.push_back(std::move(child));
        timeline->frames.push_back(std::move(frame));
    }
    auto made = platform::make<platform::MovieClip>(timeline);
    made->gotoAndStop(1);
    return made;
}

inline platform::Ref<platform::DisplayObject> make(const Part& part)
{
    if (part.field) {
        auto text = platform::make<platform::TextField>();
        text->setWidth(40);
        text->setHeight(40);
        return text;
    }
    if (part.frames > 0)
        return clipOf(part.frames);
    return enginetest::box("btn", 0);
}

/// Registers "test::<name>": a plain sprite of the parts side by side, 50 apart.
inline const platform::Class& puzzleGraphic(const std::string& name, std::vector<Part> parts)
{
    return platform::ClassRegistry::global().add("test::" + name, &platform::Sprite::staticClass(),
                                                 [parts](const platform::Class& self, const platform::Value*) {
                                                     auto sprite = platform::make<platform::Sprite>();
                                                     double x = 0;
                                                     for (const Part& part : parts) {
                                                         platform::Ref<platform::DisplayObject> made = make(part);
                                                         made->setName(part.name);
                                                         made->setX(x);
                                                         x += 50;
                                                         sprite->addChild(made);
                                                     }
                                                     sprite->setObjectClass(self);
                                                     return platform::RefPtr<platform::Object>(sprite);
                                                 });
}

/// "type id" for every HelperEvent the popup sends, in order.
struct Heard : platform::Object {
    std::vector<std::string> lines;
    std::vector<platform::Value> ids;

    void watch(platform::EventDispatcher& popup)
    {
        using com::quorvane::Ventora::events::HelperEvent;
        for (auto type : {HelperEvent::DONE, HelperEvent::LOSE, HelperEvent::CHANGE, HelperEvent::SKIP,
                          HelperEvent::RESET, HelperEvent::BTN_ELIMINATED, HelperEvent::NO_FALSE_BUTTONS_LEFT})
            popup.addEventListener(type, this, [this](platform::Event& e) {
                const auto& helper = static_cast<const HelperEvent&>(e);
                ids.push_back(helper.id());
                lines.push_back(e.type() + (helper.id().isRecord() || helper.id().isObject()
                                                ? std::string()
                                                : " " + helper.id().toText()));
            });
    }
    /// The lines since the last call.
    std::vector<std::string> take()
    {
        std::vector<std::string> out = std::move(lines);
        lines.clear();
        ids.clear();
        return out;
    }
};

struct PuzzleTest : ::testing::Test {
    platform::Platform platform{platform::testing::fixtureOptions(), platform::Platform::Screen::Headless};
    platform::Ref<com::quorvane::display::View> view = platform::make<com::quorvane::display::View>();
    platform::Ref<Heard> heard = platform::make<Heard>();

    PuzzleTest() { platform.stage().addChild(*view); }

    /// Shows the popup of that class in the view and listens to it.
    template <class T> T& show()
    {
        view->loadScreen(&T::staticClass());
        auto* shown = dynamic_cast<T*>(view->shownScreen());
        if (!shown)
            throw std::runtime_error("the view shows no " + T::staticClass().textForm());
        heard->watch(*shown);
        return *shown;
    }
    void tap(const platform::DisplayObject& target) { platform::testing::tap(platform, target); }
    /// A part of the popup's graphic, or a child that the popup has taken out of it.
    static platform::DisplayObject& part(com::quorvane::utils::GraphicsDesignExtension& popup, const std::string& name)
    {
        if (platform::DisplayObject* own = popup.getChildByName(name))
            return *own;
        return platform::testing::find(*popup.raw(), name);
    }
    void tap(com::quorvane::utils::GraphicsDesignExtension& popup, const std::string& name) { tap(part(popup, name)); }
};

} // namespace puzzletest
