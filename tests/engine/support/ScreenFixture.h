/*
 * Rooms, the event recorder and the helper functions all write text lines through one global
 * pointer to a log. The fixture aims that pointer at its own vector while it lives, so a test can
 * compare the order of constructor calls, overrides and events as plain strings. Rooms listen to
 * their own events, while the recorder notes what another dispatcher sends, so the same event may
 * appear once per place with a different name after the "@".
 */
#pragma once
// Two rooms that write their life into a shared log, a view on a headless stage and a
// recorder of the framework's events.

#include "engine/display/Screen.h"
#include "engine/display/View.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace enginetest {

// Returns a reference to the pointer itself, so the fixture can set and clear it by assignment.
inline std::vector<std::string>*& screenLog()
{
    static std::vector<std::string>* log = nullptr;
    return log;
}

// Without a current log the line is dropped, so rooms may be made or destroyed outside a fixture's
// life.
inline void note(std::string line)
{
    if (screenLog())
        screenLog()->push_back(std::move(line));
}

inline std::string nameOf(const platform::Class* c) { return c ? c->simpleName() : "none"; }

/// "type@who class" for screen events, with "+invoking" when the data says so.
inline std::string describe(const platform::Event& e, const std::string& who)
{
    // An event that is no ScreenEvent stops at "type@who"; a ScreenEvent without a screen class
    // ends in " none".
    std::string line = e.type() + "@" + who;
    if (auto* se = dynamic_cast<const com::quorvane::display::events::ScreenEvent*>(&e)) {
        line += " " + nameOf(se->screen());
        if (se->data().isRecord())
            if (const auto* v = se->data().asRecord().find("invoking"); v && v->truthy())
                line += " +invoking";
    }
    return line;
}

// The overrides only log and do not call Screen's versions, so a test sees when they are called
// but gets none of the base behaviour.
class Room : public com::quorvane::display::Screen {
public:
    // Passes no graphic class and draws its own 200 by 100 box instead. The listeners come after
    // the "new" line, so events sent while Screen is being constructed are not logged.
    explicit Room(std::string name) : Screen(nullptr), _name(std::move(name))
    {
        graphics().beginFill(0x224466);
        graphics().drawRect(0, 0, 200, 100);
        note("new " + _name);
        for (auto type : {com::quorvane::display::events::ScreenEvent::CREATE,
                          com::quorvane::display::events::ScreenEvent::SCREEN_LOAD,
                          com::quorvane::display::events::ScreenEvent::SCREEN_UNLOAD})
            addEventListener(type, this, [this](platform::Event& e) { note(describe(e, _name)); });
    }
    void addListeners() override { note(_name + ".addListeners"); }
    void removeListeners() override { note(_name + ".removeListeners"); }
    void destroy(bool) override { note(_name + ".destroy"); }
    void solved(int n) { note(_name + ".solved " + std::to_string(n)); }

    using Screen::bubbleEvent;
    using Screen::disableEngine;
    using Screen::enableEngine;
    using Screen::forceOriginalSize;
    using Screen::invokeCurrentScreen;
    using Screen::zIndexReorder;

private:
    std::string _name;
};

class RoomA : public Room {
    PLATFORM_CLASS()
public:
    RoomA() : Room("RoomA") {}
};

class RoomB : public Room {
    PLATFORM_CLASS()
public:
    RoomB() : Room("RoomB") {}
};

/// Writes the events a dispatcher sends into the log.
struct Recorder : platform::Object {
    void watch(platform::EventDispatcher& d, std::string who, std::initializer_list<std::string_view> types)
    {
        // Each listener keeps its own copy of the name, since it outlives this call.
        for (auto type : types)
            d.addEventListener(type, this, [who](platform::Event& e) { note(describe(e, who)); });
    }
};

struct ScreenFixture : ::testing::Test {
    // Declared first, so it exists before the recorder is made and is destroyed after the log.
    platform::Platform platform{platform::testing::fixtureOptions(), platform::Platform::Screen::Headless};
    std::vector<std::string> log;
    platform::Ref<Recorder> recorder = platform::make<Recorder>();

    ScreenFixture() { screenLog() = &log; }
    // Runs before the members are destroyed, so rooms that die with the platform find no log
    // instead of a dead vector.
    ~ScreenFixture() override { screenLog() = nullptr; }

    platform::Ref<com::quorvane::display::View> makeView()
    {
        auto view = platform::make<com::quorvane::display::View>();
        platform.stage().addChild(*view);
        return view;
    }
    void watchView(com::quorvane::display::View& view)
    {
        using com::quorvane::display::events::EngineEvent;
        using com::quorvane::display::events::ScreenEvent;
        recorder->watch(view, "view",
                        {ScreenEvent::SCREEN_LOAD, ScreenEvent::SCREEN_UNLOAD, ScreenEvent::SCREEN_ADDED,
                         ScreenEvent::CUTSCENE_LOAD, EngineEvent::END_GAME, EngineEvent::DESTROY,
                         EngineEvent::DISABLE_ENGINE_VIEW, EngineEvent::ENABLE_ENGINE_VIEW});
    }
};

} // namespace enginetest
