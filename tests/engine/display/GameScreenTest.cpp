/*
 * Drives a game screen inside a running engine and view, and checks its actors, input lock, enter
 * entries, frame states, saving and destruction. The fixture loads Hall and then empties the
 * shared log, so a test begins on a shown Hall with nothing recorded. Callbacks and view events
 * write lines into that log, and the order of the lines is part of what is checked. Animations
 * move on when a test ticks the stage, while the lock is read from the engine view's
 * mouseChildren.
 */
#include "engine/display/GameScreen.h"
#include "engine/display/Engine.h"
#include "engine/display/SettingsScreen.h"
#include "engine/support/ActorGraphics.h"
#include "engine/support/ScreenFixture.h"
#include "engine/support/Thrown.h"
#include "engine/support/TraceCapture.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/Sound.h"
#include "platform/display/Stage.h"

#include <functional>
#include <stdexcept>

using com::quorvane::display::Actor;
using com::quorvane::display::AnimObject;
using com::quorvane::display::Engine;
using com::quorvane::display::GameScreen;
using com::quorvane::display::LockSettings;
using com::quorvane::display::SettingsScreen;
using com::quorvane::display::View;
using com::quorvane::display::events::EngineEvent;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::utils::Callback;
using platform::Value;
using Lines = std::vector<std::string>;

namespace {

const platform::Class& doorGraphic() { return enginetest::actorGraphic("Door_GD", 3, {1, 2}); }
const platform::Class& chestGraphic() { return enginetest::actorGraphic("Chest_GD", 2, {2}); }
// The 3 is the number of frames, which changeState is held to: states 1 to 3 work and 4 is
// refused.
const platform::Class& roomGraphic() { return enginetest::graphicClass("Hall_GD", {"floor"}, 3); }

/// A room with actors whose one public method writes into the shared log.
class Hall : public GameScreen {
    PLATFORM_CLASS()
public:
    // The using lines place these base members in the public part, so the tests can call them on a
    // Hall directly.
    Hall() : GameScreen(&roomGraphic()) {}
    using GameScreen::_actors;
    using GameScreen::addEnterAnim;
    using GameScreen::addGameObject;
    using GameScreen::disableEnterAnims;
    using GameScreen::enableEnterAnims;
    using GameScreen::playActorFromRegisteredReference;
    using GameScreen::registerAnimReference;
    using GameScreen::registerEnterReference;
    using GameScreen::removeActor;
    using GameScreen::removeEnterAnim;
};

const platform::Class& Hall::staticClass()
{
    // Both statics are set up on the first call only, so the method is added to the class once
    // however often staticClass() runs.
    static platform::Class c("test::Hall", &GameScreen::staticClass(), platform::factoryFor<Hall>());
    static const bool methods = [] {
        // Callback("entered") finds this method by its name. The logged number is the argument
        // count, which tells the callers apart: "entered/1" after an actor's animation,
        // "entered/0" from a bare enter entry.
        c.addMethod("entered", [](platform::Object&, std::span<const Value> args) {
            enginetest::note("entered/" + std::to_string(args.size()));
            return Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

// The empty override keeps the engine's own resize work out of these tests.
class TestEngine : public Engine {
protected:
    void resize(std::optional<platform::Point>) override {}
};

using enginetest::thrown;

// The ScreenFixture base is built before these members, so its platform exists by the time the
// engine and view are made.
struct GameScreenTest : enginetest::ScreenFixture {
    enginetest::TraceCapture traces;
    platform::Ref<TestEngine> engine = platform::make<TestEngine>();
    platform::Ref<View> view = platform::make<View>();
    const platform::Class* door = &doorGraphic();
    const platform::Class* chest = &chestGraphic();
    const platform::Class* H = &Hall::staticClass();
    // RoomA and RoomB serve as the other screens, to leave Hall for and to enter it from.
    const platform::Class* A = &enginetest::RoomA::staticClass();
    const platform::Class* B = &enginetest::RoomB::staticClass();

    GameScreenTest()
    {
        for (const platform::Class* c : {H, A, B})
            platform::ClassRegistry::global().addStatic(*c);
        // The engine view goes on the stage before init, and Hall loads only once the engine knows
        // the view and the view is being watched.
        platform.stage().addChild(engine->engineView());
        engine->init(*view);
        watchView(*view);
        view->loadScreen(H);
        // Loading Hall may itself write lines, and some tests compare the whole log, so it is
        // emptied last.
        log.clear();
    }
    // Looks up the shown screen on each call and casts it without a check, so it may be used only
    // while a Hall is shown. Tests that move to another screen keep their own reference to the
    // room.
    Hall& hall() { return static_cast<Hall&>(*view->shownScreen()); }
    bool locked() const { return !engine->engineView().mouseChildren(); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            platform.stage().tick();
    }
    // The line is captured by value because the callback runs long after noting() has returned.
    Callback noting(std::string line)
    {
        return Callback([line](std::span<const Value>) { enginetest::note(line); });
    }
};

} // namespace

TEST_F(GameScreenTest, TheRegistryHoldsOneActorPerClass)
{
    Hall& room = hall();
    EXPECT_EQ(room.getActor(door), nullptr);
    EXPECT_FALSE(room.actorExists(door));
    EXPECT_EQ(thrown([&] { room.removeActor(door); }), "There are no actors created");

    Actor& first = room.createActor(door, 2);
    Actor& again = room.createActor(door, 3);
    // A second createActor for the same class hands back the existing actor and leaves it on frame
    // 2, so callers can't use it to change the frame.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(first.currentFrame(), 2u) << "the second frame is ignored";
    EXPECT_EQ(&room.getChildAt(room.numChildren() - 1), &first);
    EXPECT_TRUE(room.actorExists(door));
    EXPECT_EQ(thrown([&] { room.removeActor(chest); }), "No such actor: [class Chest_GD]");

    // The reference keeps the chest alive past removeSelf(), so its parent can still be read
    // afterwards.
    platform::Ref<Actor> other(room.createActor(chest));
    // The chest was created later and lies above the door; bumpDepth brings the door back to the
    // top of the child list.
    room.bumpDepth(first);
    EXPECT_EQ(&room.getChildAt(room.numChildren() - 1), &first);
    room.removeActor(door);
    EXPECT_EQ(room.getActor(door), nullptr);
    EXPECT_EQ(first.parent(), &room) << "a removed actor stays among the children";
    other->removeSelf();
    EXPECT_EQ(room.getActor(chest), nullptr);
    EXPECT_EQ(other->parent(), nullptr) << "remove_actor detaches and forgets the actor";
}

TEST_F(GameScreenTest, ACallbackAnimationLocksTheInputToItsLastFrame)
{
    Actor& actor = hall().createActor(door, 3);
    // Frame 2 of the door needs two ticks: the lock is set at once, holds through the first tick
    // and goes with the second.
    actor.playAnim(2, noting("opened"));
    EXPECT_TRUE(locked());
    frames(1);
    EXPECT_TRUE(locked());
    frames(1);
    EXPECT_FALSE(locked());
    // The whole log is compared, so there was exactly one disable, one enable and one call, with
    // the enable sent before the callback ran.
    EXPECT_EQ(log, (Lines{"disable_engine_view@view", "enable_engine_view@view", "opened"}));

    view->loadScreen(A);
    view->loadScreen(H);
    log.clear();
    // The same actor object is used after the round trip through RoomA, because the view shows the
    // cached Hall and not a new one.
    actor.playAnim(1, noting("again"));
    EXPECT_TRUE(locked()) << "a screen shown again from its cache locks again";
    frames(2);
    EXPECT_FALSE(locked());
}

TEST_F(GameScreenTest, LockSettingsWithoutUnlockLeaveTheInputLocked)
{
    Actor& actor = hall().createActor(door, 3);
    // The first flag locks at the start and the second would unlock at the end. With {true, false}
    // the end of the animation leaves the lock in place.
    actor.playAnim(2, noting("opened"), LockSettings{true, false});
    frames(2);
    EXPECT_TRUE(locked());
    actor.playAnim(3);
    EXPECT_FALSE(locked()) << "a plain frame with default settings releases the lock";
}

TEST_F(GameScreenTest, LosingAnActorDuringItsAnimationReleasesTheLock)
{
    struct Case {
        std::string name;
        std::function<void(Hall&, Actor&)> lose;
    };
    // Each way of losing the actor must release the lock at once, without waiting for a tick,
    // since the animation that would have released it no longer ends normally.
    for (const Case& c : {
             Case{"removeSelf", [](Hall&, Actor&a) { a.removeSelf(); }},
             Case{"removeActor", [](Hall&h, Actor&a) { h.removeActor(a.actorClass()); }},
             Case{"destroy", [](Hall&, Actor&a) { a.destroy(); }},
             Case{"screen destroy", [](Hall&h, Actor&) { h.destroy(true); }},
         }) {
        Actor& actor = hall().createActor(chest);
        actor.playAnim(2, noting("opened"));
        ASSERT_TRUE(locked()) << c.name;
        c.lose(hall(), actor);
        EXPECT_FALSE(locked()) << c.name;
        // These ticks run past the point where the animation would have ended, to show that
        // nothing locks the input again later.
        frames(3);
        EXPECT_FALSE(locked()) << c.name;
        // removeActor throws for a class that isn't registered, so it is asked first. Clearing the
        // entry makes the next round create a new chest instead of getting the old one back.
        if (hall().actorExists(chest))
            hall().removeActor(chest);
    }
}

TEST_F(GameScreenTest, AnimateActorPlaysAnActorOrABareCallback)
{
    Hall& room = hall();
    EXPECT_EQ(thrown([&] {
                  // With no actor class, no sound and no callback there is nothing to play, and
                  // that is an error.
                  room.animateActor(AnimObject{nullptr, 1, {}, nullptr, {}});
              }),
              "No actorClass or sound passed inside animObject");
    std::string missing = thrown([&] { room.animateActor(Actor::createAnimObject(door, 2)); });
    // Only the first line of the message is compared, as more text may follow it.
    EXPECT_EQ(missing.substr(0, missing.find('\n')), "No such actor: [class Door_GD]");

    Actor& actor = room.createActor(door, 3);
    room.animateActor(Actor::createAnimObject(door, 2, Callback("entered")));
    EXPECT_EQ(actor.currentFrame(), 2u);
    EXPECT_TRUE(locked());
    frames(2);
    EXPECT_EQ(log.back(), "entered/1");

    // With no actor there is no animation to wait for, so the callback runs inside the call,
    // before any tick.
    room.animateActor(Actor::createAnimObject(nullptr, 1, noting("bare")));
    EXPECT_EQ(log.back(), "bare");

    const platform::Class& knock = platform::ClassRegistry::global().add(
        "test::Knock", &platform::objectClassInfo(), [](const platform::Class&, const Value*) {
            platform::PcmData pcm;
            pcm.samples.assign(4410, 100);
            return platform::RefPtr<platform::Object>(platform::make<platform::Sound>(std::move(pcm)));
        });
    std::size_t before = platform.audio().playingCount();
    room.animateActor(Actor::createAnimObject(nullptr, 1, {}, &knock));
    EXPECT_EQ(platform.audio().playingCount(), before + 1) << "a sound alone needs no actor";
}

TEST_F(GameScreenTest, EnterEntriesRunForTheScreenEnteredFrom)
{
    hall().addEnterAnim(noting("from B"), B);
    // Without a screen class the entry serves any screen that has no entry of its own, and adding
    // it traces a warning.
    hall().addEnterAnim(Callback("entered"));
    EXPECT_EQ(traces.count("Warning: it is strongly advised to pass the 'screen' parameter too, or else the function "
                           "will also be initiated after popups and the start of the game. (function: "
                           "GameScreen.addEnterFunc|object [Hall]|null|entered)"),
              1);
    EXPECT_EQ(traces.count("GameScreen.addEnterFunc|object [Hall]|[class RoomB]|enterFunc"), 1);

    // Goes to the other screen first and empties the log only then, so what remains comes from
    // entering Hall. View events are logged too, hence the filter down to the two entries' lines.
    auto visit = [&](const platform::Class* from) {
        view->loadScreen(from);
        log.clear();
        view->loadScreen(H);
        Lines ran;
        for (const auto& l : log)
            if (l == "from B" || l.starts_with("entered"))
                ran.push_back(l);
        return ran;
    };
    // The entry for RoomB replaces the any-screen entry and does not run beside it.
    EXPECT_EQ(visit(B), (Lines{"from B"}));
    EXPECT_EQ(visit(A), (Lines{"entered/0"}));

    log.clear();
    platform::Record invoking;
    // RoomB has an entry of its own, yet the invoking flag in the event's data suppresses it.
    invoking["invoking"] = true;
    ScreenEvent call(ScreenEvent::SCREEN_LOAD, B, nullptr, {}, Value(std::move(invoking)));
    hall().enterAnim(call);
    EXPECT_TRUE(log.empty()) << "a visit for a call runs nothing";
    ScreenEvent closed(ScreenEvent::CLOSE_POPUP, A);
    hall().enterAnim(closed);
    EXPECT_EQ(log, (Lines{"entered/0"})) << "a popup without an entry of its own runs the any-screen entry";

    // Disabling keeps the entries: after enabling, the one for RoomB runs again without being
    // added anew.
    hall().disableEnterAnims();
    EXPECT_TRUE(visit(B).empty());
    hall().enableEnterAnims();
    EXPECT_EQ(visit(B), (Lines{"from B"}));
}

TEST_F(GameScreenTest, RemovingTheLastEntryStopsListening)
{
    Hall& room = hall();
    // The two failures have different messages: no entries at all, or entries but none for the
    // given screen.
    EXPECT_EQ(thrown([&] { room.removeEnterAnim(B); }),
              "No enter animations were created for this screen: [class Hall]");
    room.addEnterAnim(noting("from B"), B);
    EXPECT_EQ(thrown([&] { room.removeEnterAnim(A); }),
              "Enter animation for screen '[class Hall]' from screen '[class RoomA]' not found");
    room.removeEnterAnim(B);
    // Asks for one particular listener, this room with enterAnim, and not whether anything listens
    // for the event.
    EXPECT_FALSE(
        room.hasEventListener(ScreenEvent::SCREEN_LOAD, static_cast<GameScreen*>(&room), &GameScreen::enterAnim));
    room.addEnterAnim(noting("from B"), B);
    EXPECT_TRUE(
        room.hasEventListener(ScreenEvent::SCREEN_LOAD, static_cast<GameScreen*>(&room), &GameScreen::enterAnim));
}

TEST_F(GameScreenTest, CallbacksByNameMustBePublicMethodsOfTheScreen)
{
    const std::string expected =
        "Can't find function 'nothing' inside object [Hall], make sure function exists and PUBLIC";
    // The name is looked up when the entry is added, so a wrong one fails here and not on a later
    // visit. This holds for a bare callback and for one inside an animation.
    EXPECT_EQ(thrown([&] { hall().addEnterAnim(Callback("nothing"), B); }), expected);
    EXPECT_EQ(thrown([&] { hall().addEnterAnim(Actor::createAnimObject(door, 2, Callback("nothing")), B); }), expected);

    // No door actor exists in this test: registering and adding an enter animation doesn't need
    // one.
    auto [entry, from] = hall().registerEnterReference(Actor::createAnimObject(door, 2, Callback("entered")), B);
    EXPECT_EQ(from, B);
    const auto& object = std::get<AnimObject>(entry);
    ASSERT_TRUE(object.func.isReference());
    // Registering turned the callback into a reference whose text joins the creating function, the
    // screen, the screen entered from, the actor class, the frame and the method name.
    EXPECT_EQ(object.func.reference()->func(),
              "Actor.createAnimObject|object [Hall]|noConnector|[class RoomB]|[class Door_GD]|2|entered");
    hall().addEnterAnim(object, A);
    EXPECT_EQ(traces.count("Warning: No need to register"), 0) << "adding registers without the warning";
}

TEST_F(GameScreenTest, RegisteredAnimationsReplayOnTheActor)
{
    Hall& room = hall();
    std::size_t children = room.numChildren();
    auto record = room.registerAnimReference(door, 2, Callback("entered"));
    EXPECT_EQ(room.numChildren(), children) << "the temporary actor is gone";
    EXPECT_EQ(record.anim.func->func(), "object [Hall]|[class Door_GD]|playAnim|2|entered");
    // The record names the actor by class and doesn't create it, so playing it before createActor
    // fails.
    EXPECT_THROW(room.playActorFromRegisteredReference(record), std::logic_error);

    room.createActor(door, 3);
    room.playActorFromRegisteredReference(record);
    frames(2);
    EXPECT_EQ(log.back(), "entered/1");
}

TEST_F(GameScreenTest, SwitchingAsksTheView)
{
    hall().switchToOther(A, false, {}, {});
    EXPECT_EQ(View::currentScreenClass(), A);
    view->loadScreen(H);
    // The room is held here so that it can still be used after the view has moved on.
    platform::Ref<Hall> room(hall());
    std::vector<std::string> types;
    room->addEventListener(ScreenEvent::SWITCH_ROOT_SCREEN, recorder.operator->(),
                           [&](platform::Event& e) { types.push_back(e.type()); });
    room->switchToOther(A, true);
    EXPECT_EQ(types, (std::vector<std::string>{"switch_root_screen"}));

    log.clear();
    // A null class means there is no screen to go to, and the view is asked to end the engine.
    room->switchToOther(nullptr);
    EXPECT_EQ(log.back(), "end_engine@view");
}

TEST_F(GameScreenTest, StatesAreFramesOfTheScreensGraphic)
{
    Hall& room = hall();
    EXPECT_EQ(thrown([&] { room.changeState(0); }).substr(0, 31), "The state must be at least 1, t");
    EXPECT_EQ(thrown([&] { room.changeState(4); }), "no such state (no such frame 4 in test::Hall)");
    room.changeState(2);
    EXPECT_EQ(room.currentState(), 2u);
    // Setting the current state again is not an error; it only traces a warning.
    room.changeState(2);
    EXPECT_EQ(traces.count("WARNING: new state == old state (2) at test::Hall"), 1);
}

TEST_F(GameScreenTest, DestroyEndsActorsAndEntriesButNotGameObjects)
{
    Hall& room = hall();
    platform::Ref<Actor> actor(room.createActor(door));
    room.addEnterAnim(noting("from B"), B);
    auto prop = platform::make<com::quorvane::utils::GraphicsDesignExtension>(&roomGraphic());
    room.addGameObject(*prop);
    std::vector<std::string> events;
    room.addEventListener(EngineEvent::DESTROY, recorder.operator->(), [&](platform::Event& e) {
        events.push_back(static_cast<EngineEvent&>(e).initiatingObject().toText());
    });

    // destroy(true) clears the actors and the enter listener but sends no DESTROY event, while the
    // plain destroy() further down does send one.
    room.destroy(true);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(actor->parent(), nullptr);
    EXPECT_FALSE(room.actorExists(door));
    EXPECT_FALSE(
        room.hasEventListener(ScreenEvent::SCREEN_LOAD, static_cast<GameScreen*>(&room), &GameScreen::enterAnim));
    EXPECT_EQ(prop->parent(), &room);
    // The room listens for the object's own DESTROY event and lets go of it then.
    prop->dispatchEvent(EngineEvent(EngineEvent::DESTROY));
    EXPECT_EQ(prop->parent(), nullptr) << "a game object leaves on its own destroy";

    room.destroy();
    EXPECT_EQ(events, (Lines{"object [Hall]"}));
}

TEST_F(GameScreenTest, ASavedStateBuildsTheScreenAgain)
{
    Hall& room = hall();
    room.changeState(3);
    room.createActor(door, 3).playAnim(2);
    room.createActor(chest).hide();
    auto ref = room.registerEnterReference(Callback("entered"), B).first;
    room.addEnterAnim(ref, B);
    room.addEnterAnim(Actor::createAnimObject(door, 1, {}, nullptr, LockSettings{false, false}), A);
    platform::Record saved = room.getSavedState();
    EXPECT_EQ(*saved.find("state"), Value(3));

    // State, door frame and one entry are changed after saving, so the checks below can only pass
    // if loading puts the saved values back.
    room.changeState(1);
    room.createActor(door).playAnim(1);
    room.removeEnterAnim(A);
    room.loadSavedState(saved);
    EXPECT_EQ(room.currentState(), 3u);
    ASSERT_TRUE(room.actorExists(door));
    // The actor is fetched again after loading instead of relying on a reference taken before it.
    EXPECT_EQ(room.getActor(door)->currentFrame(), 2u);
    EXPECT_FALSE(room.getActor(chest)->visible());

    view->loadScreen(B);
    log.clear();
    view->loadScreen(H);
    EXPECT_EQ(log.back(), "entered/0");
    view->loadScreen(A);
    view->loadScreen(H);
    // The door stood on frame 2 after loading. Frame 1 comes from the RoomA entry, which was
    // removed above and restored from the saved state.
    EXPECT_EQ(room.getActor(door)->currentFrame(), 1u) << "the enter animation shows its frame";
}

TEST(SettingsScreenTest, IsAGameScreenByName)
{
    EXPECT_TRUE(SettingsScreen::staticClass().derivesFrom(GameScreen::staticClass()));
    // The text form shows the class name without its namespace.
    EXPECT_EQ(SettingsScreen::staticClass().textForm(), "[class SettingsScreen]");
}
