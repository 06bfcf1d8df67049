#pragma once
// A room of the adventure engine on a headless stage: graphics for its items, a room whose
// protected operations are open to the test and which notes calls of its public method, an
// engine whose view shows it, and a recorder of what the room sends up.

#include "engine/Ventora/InteractiveScreen.h"
#include "engine/Ventora/VentoraRoomsClasses.h"
#include "engine/display/Engine.h"
#include "engine/display/View.h"
#include "engine/support/ActorGraphics.h"
#include "engine/support/ScreenFixture.h"
#include "engine/support/TraceCapture.h"

#include <memory>
#include <string>
#include <vector>

namespace enginetest {

/// The graphic of that name, registered by `make` only the first time in this run.
template <class Make> const platform::Class& once(std::string_view name, Make make)
{
    if (const platform::Class* c = platform::ClassRegistry::global().find(name))
        return *c;
    return make();
}

/// A plain sprite item, a clip item with an inner animation of 10 frames on frame 2 and the
/// room's graphic.
inline const platform::Class& lampGraphic()
{
    return once("test::Lamp_GD", []() -> const platform::Class& { return graphicClass("Lamp_GD", {"shade"}, 0); });
}
inline const platform::Class& chestGraphic()
{
    return once("test::Chest_GD", []() -> const platform::Class& { return actorGraphic("Chest_GD", 3, {2}, 10); });
}
inline const platform::Class& denGraphic()
{
    return once("test::Den_GD", []() -> const platform::Class& { return graphicClass("Den_GD", {"floor"}, 2); });
}

class Den : public com::quorvane::Ventora::InteractiveScreen {
    PLATFORM_CLASS()
public:
    Den() : InteractiveScreen(&denGraphic()) {}

    using InteractiveScreen::_items;
    using InteractiveScreen::bubbleEvent;
    using InteractiveScreen::closePopup;
    using InteractiveScreen::createItem;
    using InteractiveScreen::createLookItem;
    using InteractiveScreen::disableInventory;
    using InteractiveScreen::enableInventory;
    using InteractiveScreen::getUseItem;
    using InteractiveScreen::hideInventory;
    using InteractiveScreen::invokePopup;
    using InteractiveScreen::mapReveal;
    using InteractiveScreen::matchEventType;
    using InteractiveScreen::registerActionReference;
    using InteractiveScreen::removeInventory;
    using InteractiveScreen::showInventory;
    using InteractiveScreen::toggleVisibility;
};

inline const platform::Class& Den::staticClass()
{
    static platform::Class c("test::Den", &InteractiveScreen::staticClass(), platform::factoryFor<Den>());
    static const bool methods = [] {
        c.addMethod("lightOn", [](platform::Object&, std::span<const platform::Value> args) {
            note("lightOn/" + std::to_string(args.size()));
            return platform::Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

/// Keeps every event of the given types that a dispatcher sends, as copies.
struct EventTap : platform::Object {
    std::vector<std::unique_ptr<platform::Event>> seen;
    void watch(platform::EventDispatcher& d, std::initializer_list<std::string_view> types)
    {
        for (auto type : types)
            d.addEventListener(type, this, [this](platform::Event& e) { seen.push_back(e.clone()); });
    }
    template <class E> [[nodiscard]] E* last() const
    {
        return seen.empty() ? nullptr : dynamic_cast<E*>(seen.back().get());
    }
};

class RoomEngine : public com::quorvane::display::Engine {
protected:
    void resize(std::optional<platform::Point>) override {}
};

struct RoomFixture : ScreenFixture {
    TraceCapture traces;
    platform::Ref<RoomEngine> engine = platform::make<RoomEngine>();
    platform::Ref<com::quorvane::display::View> view = platform::make<com::quorvane::display::View>();
    platform::Ref<EventTap> tap = platform::make<EventTap>();

    RoomFixture()
    {
        com::quorvane::Ventora::registerVentoraRoomsClasses();
        platform::ClassRegistry::global().addStatic(Den::staticClass());
        platform::ClassRegistry::global().addStatic(RoomA::staticClass());
        platform.stage().addChild(engine->engineView());
        engine->init(*view);
        view->loadScreen(&Den::staticClass());
        log.clear();
    }
    Den& den() { return static_cast<Den&>(*view->shownScreen()); }
    [[nodiscard]] bool locked() const { return !engine->engineView().mouseChildren(); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            platform.stage().tick();
    }
    void click(const platform::DisplayObject& target) { platform::testing::tap(platform, target); }
};

} // namespace enginetest
