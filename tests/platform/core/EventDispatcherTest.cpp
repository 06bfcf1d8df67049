/*
 * Checks the order in which listeners are called, how long they live and how events are copied
 * when sent on. Recorder handlers write a line to a shared log or change the dispatcher while it
 * is dispatching, and the tests compare the log with the expected calls. Payload and Receiver
 * cover events with a class of their own. Listeners are given as an object and a method, and that
 * pair is what identifies them for duplicates and removal.
 */
#include "platform/core/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// The pointers own nothing and are used unchecked: a test must set those its handlers need before
// dispatching, and keep what they point to alive.
struct Recorder : Object {
    std::vector<std::string>* log = nullptr;
    std::string name;
    EventDispatcher* target = nullptr;
    void onA(Event& e) { log->push_back(name + ":A:" + e.type()); }
    void onB(Event& e) { log->push_back(name + ":B:" + e.type()); }
    void removeOther(Event&)
    {
        log->push_back(name + ":remove");
        target->removeEventListener("x", other, &Recorder::onA);
    }
    void addOther(Event&)
    {
        log->push_back(name + ":add");
        target->addEventListener("x", other, &Recorder::onA);
    }
    // Sends on an event that is still being dispatched elsewhere.
    void resend(Event& e) { resent->dispatchEvent(e); }
    Recorder* other = nullptr;
    EventDispatcher* resent = nullptr;
};

// clone() is overridden so that a copy keeps both the value and the class, without which a handler
// taking Payload& could not receive it.
struct Payload : Event {
    Payload(std::string type, int v) : Event(std::move(type)), value(v) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<Payload>(type(), value); }
    int value;
};

struct Receiver : Object {
    int got = 0;
    // Kept to compare addresses. The event may be gone once the dispatch returns, so it must not
    // be read through.
    const Event* seen = nullptr;
    void on(Payload& p)
    {
        got = p.value;
        seen = &p;
    }
};

} // namespace

TEST(EventDispatcher, OrderByPriorityThenRegistrationAndNoDuplicates)
{
    std::vector<std::string> log;
    auto d = make<EventDispatcher>();
    auto a = make<Recorder>(), b = make<Recorder>();
    a->log = b->log = &log;
    a->name = "a";
    b->name = "b";
    d->addEventListener("x", a.operator->(), &Recorder::onA);
    // Priority 5 puts b ahead of a, which registered earlier with the default priority.
    d->addEventListener("x", b.operator->(), &Recorder::onA, 5);
    d->addEventListener("x", a.operator->(), &Recorder::onB);
    d->addEventListener("x", a.operator->(), &Recorder::onA); // twice adds nothing
    d->dispatchEvent(Event("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"b:A:x", "a:A:x", "a:B:x"}));
    // Removing onA leaves the same object's onB in place.
    d->removeEventListener("x", a.operator->(), &Recorder::onA);
    log.clear();
    d->dispatchEvent(Event("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"b:A:x", "a:B:x"}));
}

TEST(EventDispatcher, ChangesDuringDispatchApplyToTheNextOne)
{
    std::vector<std::string> log;
    auto d = make<EventDispatcher>();
    auto first = make<Recorder>(), victim = make<Recorder>(), late = make<Recorder>(), adder = make<Recorder>();
    for (Recorder* r : {&first.get(), &victim.get(), &late.get(), &adder.get()}) {
        r->log = &log;
        r->target = &d.get();
    }
    first->name = "first";
    victim->name = "victim";
    late->name = "late";
    adder->name = "adder";
    first->other = &victim.get();
    adder->other = &late.get();
    // Both changes must come before victim's turn, so these two register first. Otherwise the log
    // could not tell a list fixed at the start from one changed on the way.
    d->addEventListener("x", first.operator->(), &Recorder::removeOther);
    d->addEventListener("x", adder.operator->(), &Recorder::addOther);
    d->addEventListener("x", victim.operator->(), &Recorder::onA);
    d->dispatchEvent(Event("x"));
    // The removed one is still called; the added one is not.
    EXPECT_EQ(log, (std::vector<std::string>{"first:remove", "adder:add", "victim:A:x"}));
    log.clear();
    // Now victim is gone and late is in the list. The handlers ask for the same changes again: the
    // removal finds nothing, and the repeated add does not call late twice.
    d->dispatchEvent(Event("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"first:remove", "adder:add", "late:A:x"}));
}

TEST(EventDispatcher, WeakOwnerDiesAndListenerGoes)
{
    std::vector<std::string> log;
    auto d = make<EventDispatcher>();
    {
        auto r = make<Recorder>();
        r->log = &log;
        d->addEventListener("x", r.operator->(), &Recorder::onA);
        EXPECT_TRUE(d->hasEventListener("x"));
    }
    // The dispatcher does not keep the recorder alive, and the listener stops counting as soon as
    // its owner dies, before another dispatch could sweep it out.
    EXPECT_FALSE(d->hasEventListener("x"));
    d->dispatchEvent(Event("x"));
    EXPECT_TRUE(log.empty());
}

TEST(EventDispatcher, ResentEventIsACloneWithItsPayload)
{
    auto first = make<EventDispatcher>(), second = make<EventDispatcher>();
    auto relay = make<Recorder>();
    auto rx = make<Receiver>();
    relay->resent = &second.get();
    first->addEventListener("p", relay.operator->(), &Recorder::resend);
    second->addEventListener("p", rx.operator->(), &Receiver::on);
    // The relay passes p to the second dispatcher while the first is still sending it, so the
    // receiver must get a copy: the same 42 at another address.
    Payload p("p", 42);
    first->dispatchEvent(p);
    EXPECT_EQ(rx->got, 42);
    EXPECT_NE(rx->seen, &p);
}

TEST(EventDispatcher, HandlerForAnotherEventTypeThrows)
{
    auto d = make<EventDispatcher>();
    auto rx = make<Receiver>();
    // Events are matched by name, so registering a Payload handler succeeds. The mismatch shows
    // when a plain Event of that name arrives, and it throws instead of calling the handler with
    // the wrong class.
    d->addEventListener("p", rx.operator->(), &Receiver::on);
    EXPECT_THROW(d->dispatchEvent(Event("p")), std::logic_error);
}

TEST(EventDispatcher, HandlerMayDestroyTheDispatcherThatCalledIt)
{
    struct Killer : Object {
        RefPtr<EventDispatcher> held;
        // Drops the sole strong reference while dispatchEvent is still running, so the dispatcher
        // has to last until that call returns.
        void on(Event&) { held = nullptr; }
    };
    auto k = make<Killer>();
    k->held = make<EventDispatcher>();
    // Watches without owning, so it can show that nothing holds the dispatcher once the dispatch
    // is over.
    Weak<EventDispatcher> w(k->held);
    k->held->addEventListener("x", k.operator->(), &Killer::on);
    k->held->dispatchEvent(Event("x"));
    EXPECT_FALSE(w.alive());
}
