/*
 * Plays animations on actors with generated graphics and ticks a headless stage to check the order
 * of signals and callbacks, the locking, and the saved state. Signals and the counting callback
 * write to one shared list, so a single comparison shows which came first. The door graphic's
 * inner clip has three frames and starts on its first, so an animation with a callback ends on the
 * second tick. Actors from the fixture's helper are children of a holder screen, and callbacks
 * given by name are looked up on that screen.
 */
#include "engine/display/Actor.h"
#include "engine/display/events/ActorEvent.h"
#include "engine/support/ActorGraphics.h"
#include "engine/support/HeadlessPlatform.h"
#include "engine/support/TraceCapture.h"

#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using com::quorvane::display::Actor;
using com::quorvane::display::LockSettings;
using com::quorvane::display::events::ActorEvent;
using com::quorvane::utils::Callback;
using com::quorvane::utils::FunctionReference;
using platform::Value;
using Lines = std::vector<std::string>;

namespace {

/// A screen stand-in with one public method, for callbacks given by name.
class Holder : public platform::Sprite {
    PLATFORM_CLASS()
public:
    int opened = 0;
};

// Written out so that a method can be added to the class. The second static runs its lambda once,
// after the class has been constructed, so "opened" is added on the first call only. The cast to
// void keeps the otherwise unread flag from raising a warning.
const platform::Class& Holder::staticClass()
{
    static platform::Class c("test::Holder", &platform::Sprite::staticClass(), platform::factoryFor<Holder>());
    static const bool methods = [] {
        c.addMethod("opened", [](platform::Object& self, std::span<const Value> args) {
            EXPECT_EQ(args.size(), 1u);
            ++dynamic_cast<Holder&>(self).opened;
            return Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

// Each test gets a new list, counter and screen, so counts start from zero. Tests that make
// several actors share one list among them and clear it where only later signals matter.
struct ActorTest : ::testing::Test {
    enginetest::HeadlessPlatform run;
    enginetest::TraceCapture traces;
    // Frames 1 and 2 hold a three-frame inner clip; frame 3 holds none.
    const platform::Class& door = enginetest::actorGraphic("Door_GD", 3, {1, 2});
    platform::Ref<Holder> screen = platform::make<Holder>();
    platform::Ref<enginetest::ActorSignals> signals = platform::make<enginetest::ActorSignals>();
    int calls = 0;

    // The actor joins the screen before anything plays, because callbacks by name need that
    // parent. Listening starts last, so the list leaves out whatever was sent during construction.
    platform::Ref<Actor> makeActor(Value initial = 1)
    {
        auto actor = platform::make<Actor>(&door, initial);
        screen->addChild(*actor);
        signals->watch(*actor);
        return actor;
    }
    // Adds its own line to the signal list, which lets a test check that the callback comes after
    // actor_finished_anim. It captures the fixture, so it must not be called after the test has
    // ended.
    Callback counter()
    {
        return Callback([this](std::span<const Value> args) {
            EXPECT_EQ(args.size(), 1u);
            ++calls;
            signals->lines.push_back("callback");
        });
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            run.platform.stage().tick();
    }
};

} // namespace

TEST_F(ActorTest, AnEmptyFrameChangesNothing)
{
    auto actor = makeActor(2);
    // Zero, null, an empty string and a default value all count as no frame. Even then playAnim
    // returns the actor itself, so chained calls keep working, and the callback passed along is
    // dropped without a warning.
    for (const Value& empty : {Value(0), Value(nullptr), Value(""), Value()}) {
        EXPECT_EQ(&actor->playAnim(empty, counter()), actor.operator->());
        EXPECT_EQ(actor->currentFrame(), 2u);
    }
    frames(5);
    EXPECT_TRUE(signals->lines.empty());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(traces.count("Warning"), 0);
}

TEST_F(ActorTest, IdleFramesMayBeLabels)
{
    auto untouched = makeActor(0);
    EXPECT_EQ(untouched->currentFrame(), 1u) << "an empty initial frame leaves the graphic as it was made";

    auto actor = makeActor("f3");
    EXPECT_EQ(actor->currentFrame(), 3u);
    // setIdle returns the actor for chaining; idle then makes the move to that frame.
    actor->setIdle("f2").idle();
    EXPECT_EQ(actor->currentFrame(), 2u);
}

TEST_F(ActorTest, APlainGraphicShowsOnlyItsOneFrame)
{
    // A graphic made with no frames of its own is treated as having just one, reachable as 1 or
    // "f1". Any other frame is a logic error and is not ignored.
    const auto& prop = enginetest::graphicClass("Prop_GD", {"body"}, 0);
    auto actor = platform::make<Actor>(&prop);
    EXPECT_NO_THROW(actor->playAnim(1));
    EXPECT_NO_THROW(actor->playAnim("f1"));
    EXPECT_THROW(actor->playAnim(2), std::logic_error);
}

TEST_F(ActorTest, ACallbackAnimationLocksFromItsStartToItsEnd)
{
    auto actor = makeActor();
    auto after = std::make_shared<const platform::Event>("door_open");
    const platform::Event* carried = nullptr;
    actor->addEventListener(
        ActorEvent::ANIM_FINISHED, signals.operator->(),
        [&](platform::Event& e) { carried = static_cast<ActorEvent&>(e).postAnimEvent().get(); }, 1);
    // No lock settings are given here, and the expected lines show the default: actor_disabled at
    // the start and actor_enabled at the end.
    actor->playAnim(2, counter(), std::nullopt, true, after);
    EXPECT_EQ(actor->currentFrame(), 2u);
    EXPECT_EQ(signals->lines, (Lines{"actor_disabled", "actor_dis"}));
    frames(1);
    EXPECT_EQ(signals->lines.size(), 2u) << "the inner clip is not at its last frame yet";
    frames(1);
    EXPECT_EQ(signals->lines,
              (Lines{"actor_disabled", "actor_dis", "actor_enabled", "actor_en", "actor_finished_anim", "callback"}));
    // Compares addresses: the finishing event carries the very event object that was passed in,
    // not a copy.
    EXPECT_EQ(carried, after.get());
    // Six ticks take the three-frame clip through two more full loops, so a watch left in place
    // would have called back twice more.
    frames(6);
    EXPECT_EQ(calls, 1) << "the inner clip loops on but is no longer watched";
}

TEST_F(ActorTest, TheIdleCallbackReturnsToTheIdleFrameWithoutAnotherLock)
{
    auto actor = makeActor();
    actor->setIdle(3).playAnim(2, Actor::IDLE());
    signals->lines.clear();
    frames(2);
    EXPECT_EQ(actor->currentFrame(), 3u);
    // The closing actor_en stands where an ordinary callback would have written its line. No
    // second actor_disabled appears, so going idle takes no new lock.
    EXPECT_EQ(signals->lines, (Lines{"actor_enabled", "actor_en", "actor_finished_anim", "actor_en"}));
    EXPECT_FALSE(actor->watching());
}

TEST_F(ActorTest, LockSettingsChooseTheLockSignals)
{
    struct Case {
        LockSettings settings;
        Lines signals;
    };
    // The first flag decides whether actor_disabled is sent at the start, the second whether
    // actor_enabled is sent at the end. The shorter pair, actor_dis and actor_en, is sent in every
    // case.
    for (const Case& c : {
             Case{{true, false}, {"actor_disabled", "actor_dis", "actor_en", "actor_finished_anim", "callback"}},
             Case{{false, true}, {"actor_dis", "actor_enabled", "actor_en", "actor_finished_anim", "callback"}},
             Case{{false, false}, {"actor_dis", "actor_en", "actor_finished_anim", "callback"}},
         }) {
        auto actor = makeActor(3);
        signals->lines.clear();
        actor->playAnim(1, counter(), c.settings);
        frames(2);
        EXPECT_EQ(signals->lines, c.signals) << c.settings.disable << c.settings.enable;
        // The screen would otherwise keep this actor as a child while the next case runs.
        screen->removeChild(*actor);
    }
}

TEST_F(ActorTest, AFrameWithoutInnerClipWarnsAndNeverCallsBack)
{
    auto actor = makeActor();
    signals->lines.clear();
    actor->playAnim(3, counter());
    // With no inner clip there is no end to wait for, so the enabling signals are sent at once and
    // the actor is not left locked. The callback is given up, not called early.
    EXPECT_EQ(signals->lines, (Lines{"actor_enabled", "actor_en"}));
    EXPECT_EQ(traces.count("Warning: no inner animation 'anim' found in [class Door_GD] at frame 3"), 1);
    frames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_NO_THROW(actor->pauseAnim());
}

TEST_F(ActorTest, CallbacksByNameAreMethodsOfTheScreen)
{
    auto actor = makeActor(3);
    // The inner handler checks the message and throws again, so that EXPECT_THROW still sees the
    // exception and can check its type.
    EXPECT_THROW(
        try { actor->playAnim(2, Callback("missing")); } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(),
                         "Can't find function 'missing' inside object [Holder], make sure function exists and PUBLIC");
            throw;
        },
        std::logic_error);
    EXPECT_EQ(actor->currentFrame(), 3u) << "the frame does not change before the failure";

    actor->playAnim(2, Callback("opened"));
    frames(2);
    EXPECT_EQ(screen->opened, 1);
}

TEST_F(ActorTest, SentinelCallbacksPauseAndRemove)
{
    auto actor = makeActor(3);
    actor->playAnim(1, Actor::PAUSE());
    frames(2);
    // An assertion, not an expectation, because the next lines dereference the inner clip.
    ASSERT_NE(actor->inner(), nullptr);
    EXPECT_FALSE(actor->inner()->isPlaying());
    // PAUSE stops the clip on its last frame, 3, and does not let it loop back to 1.
    EXPECT_EQ(actor->inner()->currentFrame(), 3);

    signals->lines.clear();
    actor->playAnim(2, Actor::REMOVE());
    frames(2);
    EXPECT_EQ(signals->lines.back(), "remove_actor");
}

TEST_F(ActorTest, DestroyDuringALockingAnimationReleasesTheLock)
{
    auto actor = makeActor(3);
    actor->playAnim(1, counter());
    signals->lines.clear();
    actor->destroy();
    // The lock taken when the animation started is released before destroy is announced, so a
    // listener that disabled something on actor_disabled gets the matching signal.
    EXPECT_EQ(signals->lines, (Lines{"actor_enabled", "destroy"}));
    frames(5);
    EXPECT_EQ(calls, 0);

    auto idle = makeActor(3);
    signals->lines.clear();
    idle->destroy();
    EXPECT_EQ(signals->lines, (Lines{"destroy"})) << "an actor holding no lock releases none";
}

TEST_F(ActorTest, ANewPlayAnimDropsTheEarlierWatch)
{
    auto actor = makeActor(3);
    int first = 0;
    actor->playAnim(1, Callback([&](std::span<const Value>) { ++first; }));
    frames(1);
    // Kept alive off screen, the first clip reaches its end one frame before the second.
    platform::Ref<platform::MovieClip> earlier(*actor->inner());
    actor->playAnim(2, counter());
    // After this tick the first clip stands on frame 3 and the second on frame 2. If the earlier
    // watch were still in place, its callback would have run by now.
    frames(1);
    EXPECT_EQ(first + calls, 0) << "the second clip has only just started";
    frames(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(std::count(signals->lines.begin(), signals->lines.end(), "actor_finished_anim"), 1);
}

TEST_F(ActorTest, RegisteringKeepsPlayAnimsArgumentsInOrder)
{
    auto actor = makeActor(3);
    auto record = actor->registerAnimReference(2, counter(), LockSettings{true, false}, false);
    EXPECT_EQ(record.actorClass, &door);
    EXPECT_EQ(record.anim.anim, Value(2));
    ASSERT_TRUE(record.anim.func);
    // The reference's text joins the screen, the graphic's class, the method, the frame and a
    // suffix, with bars between them.
    EXPECT_EQ(record.anim.func->func(), "object [Holder]|[class Door_GD]|playAnim|2|animFinish");
    EXPECT_EQ(record.anim.deEngine, (LockSettings{true, false}));
    EXPECT_FALSE(record.anim.enabled);
    EXPECT_EQ(signals->lines.size(), 0u) << "registering plays nothing";

    // The address is compared, so wrapping IDLE in a new reference would fail here even if it
    // behaved the same.
    auto same = actor->registerAnimReference(1, Actor::IDLE());
    EXPECT_EQ(same.anim.func.get(), &Actor::IDLE().get()) << "a stored reference is used as it is";

    // Registering without a callback is not an error: the record comes back with an empty function
    // and a warning is traced.
    auto none = actor->registerAnimReference(1);
    EXPECT_FALSE(none.anim.func);
    EXPECT_EQ(traces.count("Warning: nothing to register for, no function: object [Holder] [class Door_GD] 1"), 1);
}

TEST_F(ActorTest, ASavedStateRestartsTheHeldAnimation)
{
    auto actor = makeActor(3);
    // The counter is registered first and the animation is played with the resulting reference,
    // which the saved state then holds under "_func".
    auto ref = actor->registerAnimReference(2, counter()).anim.func;
    actor->playAnim(2, Callback(platform::Ref<FunctionReference>(*ref)));
    actor->hide();
    platform::Record saved = actor->getSavedState();
    // The saved initialAnim is the frame being played, 2, not the 3 the actor was made with. The
    // idle frame is 3 because setIdle was never called and the first frame serves instead.
    EXPECT_EQ(*saved.find("initialAnim"), Value(2));
    EXPECT_EQ(*saved.find("_idleAnim"), Value(3));
    EXPECT_FALSE(saved.find("visible")->truthy());
    ASSERT_NE(saved.find("_func"), nullptr);

    // Starts on frame 1, visible and with no watch, so each value checked after loading must have
    // come from the saved state.
    auto copy = makeActor(1);
    copy->loadSavedState(saved);
    EXPECT_EQ(copy->currentFrame(), 2u);
    EXPECT_EQ(copy->idleAnim(), Value(3));
    EXPECT_FALSE(copy->visible());
    EXPECT_TRUE(copy->watching());
    // No tick has passed since either animation began, so both clips reach frame 3 on the second
    // tick and the shared counter goes to 2.
    frames(2);
    EXPECT_EQ(calls, 2) << "both the original and the restored animation call back";
    EXPECT_EQ(copy->getSavedState().find("_func"), nullptr) << "no callback is held after the end";
}

TEST_F(ActorTest, FunctionObjectsCallWithTheirOwnArguments)
{
    Value got;
    auto raw = Actor::invokeExternalFuncRaw(
        [&](std::span<const Value> args) {
            got = args.empty() ? Value() : args[0];
            return Value();
        },
        {Value(7)});
    // The caller's "x" is dropped: the function sees the 7 bound when it was wrapped.
    Value ignored("x");
    raw(std::span<const Value>(&ignored, 1));
    EXPECT_EQ(got, Value(7));

    Value owner(platform::RefPtr<platform::Object>(screen.operator->()));
    auto byName = Actor::registerExternalFunc(owner, "opened", {Value(1)});
    ASSERT_TRUE(byName.func.isReference());
    EXPECT_EQ(byName.func.reference()->func(), "Actor.invoke|object [Holder]|opened");
    // Called without arguments; the bound value 1 provides the single argument that the holder's
    // method expects.
    byName.func.call();
    EXPECT_EQ(screen->opened, 1);

    auto direct = Actor::createFuncObjectNew(owner, "opened");
    EXPECT_EQ(direct.func.reference()->func(), "object [Holder]|opened");
    // An unknown name fails while registering, not later when the function is called.
    EXPECT_THROW(Actor::registerExternalFunc(owner, "missing"), std::logic_error);
}

TEST(ActorEventTest, CloneAndTextCarryEveryField)
{
    auto after = std::make_shared<const platform::Event>("next");
    ActorEvent e(ActorEvent::ANIM_FINISHED, after, &Actor::staticClass(), true, false);
    auto copy = e.clone();
    // The cast to a reference throws if clone returned a plain event, so it also checks that the
    // copy keeps its type.
    auto& typed = dynamic_cast<ActorEvent&>(*copy);
    EXPECT_EQ(typed.postAnimEvent(), after);
    EXPECT_EQ(typed.actorClass(), &Actor::staticClass());
    EXPECT_TRUE(typed.bubbles());
    // Bubbles and cancelable have different values, so swapping them would change the text. The
    // phase is 0 because the event was never dispatched.
    EXPECT_EQ(e.toString(), "[ActorEvent type=\"actor_finished_anim\" postAnimEvent=" + after->toString() +
                                " actorClass=[class Actor] bubbles=true cancelable=false eventPhase=0]");
}
