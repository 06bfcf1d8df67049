/*
 * Checks that the framework's events survive being sent on from one dispatcher to another with
 * their class and all their fields, and that their defaults and text forms are right. The helper
 * relayed() sends an event to a source, Relay passes it on to a second dispatcher while the first
 * is still delivering it, and the copy that arrives is handed back to the test.
 */
#include "engine/display/Screen.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "platform/core/EventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using com::quorvane::display::Screen;
using com::quorvane::display::events::EngineEvent;
using com::quorvane::display::events::PreAnimEvent;
using com::quorvane::display::events::ScreenEvent;

namespace {

/// Re-sends whatever it hears on `next` and keeps what `next` delivers.
struct Relay : platform::Object {
    platform::Ref<platform::EventDispatcher> next = platform::make<platform::EventDispatcher>();
    std::unique_ptr<platform::Event> delivered;
    // Kept only to compare addresses; it is not followed once the dispatch is over.
    const platform::Event* original = nullptr;
    void onEvent(platform::Event& e)
    {
        original = &e;
        next->dispatchEvent(e);
    }
    // The delivered event may not outlive its dispatch, so a clone is kept for the test and the
    // address is stored separately.
    void onDelivered(platform::Event& e) { delivered = e.clone(), deliveredAddress = &e; }
    const platform::Event* deliveredAddress = nullptr;
};

// Call it with a temporary: E is then the plain event type. With a named variable E would be a
// reference, which unique_ptr cannot hold.
template <class E> std::unique_ptr<E> relayed(E&& event)
{
    auto source = platform::make<platform::EventDispatcher>();
    auto relay = platform::make<Relay>();
    source->addEventListener(event.type(), relay.operator->(), &Relay::onEvent);
    relay->next->addEventListener(event.type(), relay.operator->(), &Relay::onDelivered);
    source->dispatchEvent(event);
    EXPECT_NE(relay->deliveredAddress, relay->original) << "a re-sent event goes out as a copy";
    auto* typed = dynamic_cast<E*>(relay->delivered.get());
    EXPECT_NE(typed, nullptr) << "the copy keeps the event's class";
    // Ownership moves from the base pointer to the typed one; without the release both would
    // delete the same event.
    relay->delivered.release();
    return std::unique_ptr<E>(typed);
}

} // namespace

TEST(FrameworkEventsTest, ARelayedEventKeepsEveryPayloadField)
{
    auto screen = platform::make<Screen>();
    platform::Record data;
    data["invoking"] = true;
    // Each field gets a value other than its default, so a field lost in the copy shows up as a
    // difference.
    auto se = relayed(ScreenEvent(ScreenEvent::SWITCH_SCREEN, &Screen::staticClass(), screen.operator->(),
                                  platform::Value("walk"), platform::Value(data), true, true));
    ASSERT_TRUE(se);
    EXPECT_EQ(se->screen(), &Screen::staticClass());
    EXPECT_EQ(se->screenInstance(), screen.operator->());
    EXPECT_EQ(se->preAnim().asString(), "walk");
    EXPECT_TRUE(se->data().asRecord().find("invoking")->asBool());
    EXPECT_TRUE(se->bubbles());
    EXPECT_TRUE(se->cancelable());

    auto ee = relayed(EngineEvent(EngineEvent::DISABLE_ENGINE_VIEW, platform::Value("exit"), true));
    ASSERT_TRUE(ee);
    EXPECT_EQ(ee->type(), "disable_engine_view");
    EXPECT_EQ(ee->initiatingObject().asString(), "exit");
    EXPECT_TRUE(ee->useHandCursor());

    auto pe = relayed(PreAnimEvent("item", platform::Value(3)));
    ASSERT_TRUE(pe);
    EXPECT_EQ(pe->preAnim().asNumber(), 3);
}

TEST(FrameworkEventsTest, TheThreeScreenGettersGiveOneClassAndDefaultsAreEmpty)
{
    // The event holds a single class, and the meaning of last or next depends on the event type
    // and not on the getter.
    ScreenEvent e(ScreenEvent::SCREEN_LOAD, &Screen::staticClass());
    EXPECT_EQ(e.lastScreen(), &Screen::staticClass());
    EXPECT_EQ(e.nextScreen(), &Screen::staticClass());
    EXPECT_EQ(e.screen(), &Screen::staticClass());
    EXPECT_EQ(e.screenInstance(), nullptr);
    EXPECT_TRUE(e.data().isMissing());

    EngineEvent bare(EngineEvent::INIT);
    EXPECT_TRUE(bare.initiatingObject().isMissing());
    EXPECT_FALSE(bare.useHandCursor());
    EXPECT_FALSE(bare.bubbles());
    EXPECT_FALSE(bare.cancelable());
}

TEST(FrameworkEventsTest, TextFormsNameTheClassAndFieldsInOrder)
{
    auto screen = platform::make<Screen>();
    struct Case {
        std::unique_ptr<platform::Event> event;
        std::string text;
    };
    // A plain array, because the unique_ptr members cannot be copied out of the initializer list
    // that a vector would need. Among the texts, strings are quoted, numbers stand bare and
    // missing values read null. The phase is 0 as none of these events was dispatched.
    Case cases[] = {
        {std::make_unique<EngineEvent>("destroy"),
         "[EngineEvent type=\"destroy\" initiatingObject=null useHandCursor=false bubbles=false cancelable=false "
         "eventPhase=0]"},
        {std::make_unique<EngineEvent>("destroy", platform::Value("exit"), true),
         "[EngineEvent type=\"destroy\" initiatingObject=\"exit\" useHandCursor=true bubbles=false cancelable=false "
         "eventPhase=0]"},
        {std::make_unique<PreAnimEvent>("x", platform::Value(2), true),
         "[PreAnimEvent type=\"x\" preAnim=2 bubbles=true cancelable=false eventPhase=0]"},
        {std::make_unique<ScreenEvent>("screen_added", &Screen::staticClass(), screen.operator->()),
         "[ScreenEvent type=\"screen_added\" screen=[class Screen] screenInstance=object [Screen] preAnim=null "
         "data=null bubbles=false cancelable=false eventPhase=0]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.event->toString(), c.text);
}
