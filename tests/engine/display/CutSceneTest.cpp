/*
 * Plays short cut scenes through a counting engine and checks which frames they report, when input
 * is locked and given back, and which screen comes next. The fixture loads a scene by its class,
 * fetches the instance from the view and collects the frame number of each ENTER_FRAME event.
 * Tests then move the clip tick by tick, or call platform.advance when work put off to a later
 * turn must run too. Most of the checks hang on one moment: the tick that reaches the last frame
 * also ends the scene.
 */
#include "engine/display/CutScene.h"
#include "engine/display/events/CutSceneEvent.h"
#include "engine/support/SceneGraphics.h"
#include "engine/support/ScreenFixture.h"
#include "engine/support/Thrown.h"

using com::quorvane::display::CutScene;
using com::quorvane::display::View;
using com::quorvane::display::events::CutSceneEvent;
using com::quorvane::display::events::EngineEvent;
using enginetest::RoomA;
using enginetest::RoomB;
using Lines = std::vector<std::string>;

namespace {

// Five frames long and followed by RoomA. The using-declarations below make the base class's
// inherited functions public, so the tests can call them directly.
class Film : public CutScene {
    PLATFORM_CLASS()
public:
    Film() : CutScene(&graphic(), &RoomA::staticClass()) {}
    static const platform::Class& graphic()
    {
        static const platform::Class& c = enginetest::filmGraphic("FilmGD", 5);
        return c;
    }
    using CutScene::alterInnerGraphics;
    using CutScene::funcOnFrame;
    using CutScene::funcOnFrameRemove;
    using CutScene::getAnimInner;
    using CutScene::pauseCutscene;
    using CutScene::playCutscene;
    using CutScene::removeInnerGraphics;
    platform::MovieClip& clip() { return *_anim; }
};

// The third argument, true, makes the scene play only once: a later load goes straight on to
// RoomB.
class Blink : public CutScene {
    PLATFORM_CLASS()
public:
    Blink() : CutScene(&enginetest::filmGraphic("BlinkGD", 1), &RoomB::staticClass(), true) {}
};

// With a null next screen there is nothing to load after the second frame, so the end of the scene
// ends the game.
class Ending : public CutScene {
    PLATFORM_CLASS()
public:
    Ending() : CutScene(&enginetest::filmGraphic("EndingGD", 2), nullptr) {}
};

PLATFORM_DEFINE_CLASS(Film, "test::Film", CutScene::staticClass())
PLATFORM_DEFINE_CLASS(Blink, "test::Blink", CutScene::staticClass())
PLATFORM_DEFINE_CLASS(Ending, "test::Ending", CutScene::staticClass())

struct CutSceneTest : enginetest::ScreenFixture {
    platform::Ref<enginetest::CountingEngine> engine = platform::make<enginetest::CountingEngine>();
    platform::Ref<View> view = platform::make<View>();
    // Frame numbers, as text, from scenes loaded through play(). They add up across scenes until a
    // test clears them.
    Lines frames;

    CutSceneTest()
    {
        platform::ClassRegistry::global().addStatic(CutScene::staticClass());
        platform.stage().addChild(engine->engineView());
        watchView(*view);
        engine->init(*view);
        // Each test starts on an ordinary screen. The log is cleared afterwards, so that set-up
        // events do not mix with those a test expects.
        engine->loadScreen(&RoomB::staticClass());
        log.clear();
    }
    bool locked() const { return !engine->engineView().mouseChildren(); }
    // The view makes the instance itself, so it is fetched back from shownScreen(). The cast to a
    // reference throws std::bad_cast if some other screen is shown, as it would be for a show-once
    // scene loaded a second time. The listener is added after the load, so nothing reported during
    // loading is collected.
    template <class T> T& play()
    {
        engine->loadScreen(&T::staticClass());
        auto& scene = dynamic_cast<T&>(*view->shownScreen());
        scene.addEventListener(CutSceneEvent::ENTER_FRAME, recorder.operator->(), [this](platform::Event& e) {
            frames.push_back(static_cast<CutSceneEvent&>(e).frame().toText());
        });
        return scene;
    }
    /// Exactly n display frames, without the loop's turns.
    void frame(int n = 1)
    {
        // Work left for a later turn, such as the fit after an unload, stays pending until
        // platform.advance runs.
        for (int i = 0; i < n; ++i)
            platform.stage().tick();
    }
};

using enginetest::thrown;

} // namespace

TEST_F(CutSceneTest, PlaysEveryFrameWithInputLockedAndThenShowsTheNextScreen)
{
    Film& film = play<Film>();
    // The film must outlive its unloading; otherwise its silence at the end of the test could
    // simply mean that it is gone.
    platform::Ref<Film> held(film);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(film.isPlaying());
    EXPECT_EQ(engine->resizes, 1) << "fitted to the scene at once";
    EXPECT_EQ(film.clip().currentFrame(), 1);

    // Four ticks move the clip from frame 1 to 5, and the fourth both reports 5 and brings in
    // RoomA.
    frame(4);
    EXPECT_EQ(frames, (Lines{"2", "3", "4", "5"}));
    EXPECT_EQ(view->shownScreen()->objectClass().name(), "test::RoomA");
    EXPECT_FALSE(locked());
    EXPECT_EQ(engine->resizes, 1);
    platform.advance(1);
    EXPECT_EQ(engine->resizes, 2) << "fitted again on the turn after the unload";

    frame(2);
    EXPECT_EQ(frames.size(), 4u) << "an unloaded scene stops reporting frames";
}

TEST_F(CutSceneTest, EachShowingIsAFreshSceneAndShowOnceIsSkippedTheSecondTime)
{
    Blink& first = play<Blink>();
    platform::Ref<Blink> held(first);
    frame();
    EXPECT_EQ(view->shownScreen()->objectClass().name(), "test::RoomB") << "one frame: done at the first frame event";
    EXPECT_FALSE(locked());

    // RoomA comes in between, so that seeing RoomB again proves the skip led to the next screen
    // and did not just leave the old one in place.
    engine->loadScreen(&RoomA::staticClass());
    engine->loadScreen(&Blink::staticClass());
    EXPECT_EQ(view->shownScreen()->objectClass().name(), "test::RoomB") << "shown once";

    Film& a = play<Film>();
    // While the first film is held, the second cannot be given the same address, which keeps the
    // comparison below meaningful.
    platform::Ref<Film> keepA(a);
    frame(4);
    Film& b = play<Film>();
    EXPECT_NE(&a, &b);
    EXPECT_EQ(b.clip().currentFrame(), 1);
}

TEST_F(CutSceneTest, NoNextScreenEndsTheGame)
{
    Ending& ending = play<Ending>();
    platform::Ref<Ending> held(ending);
    log.clear();
    // One tick takes the two-frame clip from 1 to 2, its last frame.
    frame();
    EXPECT_NE(std::find(log.begin(), log.end(), "end_engine@view"), log.end());
}

TEST_F(CutSceneTest, FrameCallbacksRunOnceInOrderOnTheirFrame)
{
    Film& film = play<Film>();
    platform::Ref<Film> held(film);
    Lines calls;
    film.funcOnFrame(3, [&] { calls.push_back("a"); });
    film.funcOnFrame(3, [&] { calls.push_back("b"); });
    auto dropped = film.funcOnFrame(4, [&] { calls.push_back("dropped"); });
    film.funcOnFrame(4, [&] { calls.push_back("kept"); });
    film.funcOnFrameRemove(4, dropped);
    // An unknown handle is ignored as long as the frame still has a callback; here "kept" is left
    // on frame 4.
    film.funcOnFrameRemove(4, 999);
    frame(3);
    EXPECT_EQ(calls, (Lines{"a", "b", "kept"}));
    // The film is now on frame 4, so a callback for frame 2 is accepted but its moment has gone.
    film.funcOnFrame(2, [&] { calls.push_back("passed"); });
    EXPECT_EQ(thrown([&] { film.funcOnFrameRemove(3, 1); }), "No functions for this frame") << "ran and deleted";
    frame(2);
    EXPECT_EQ(calls.size(), 3u) << "a frame already passed does not come again in this showing";
}

TEST_F(CutSceneTest, RemovingTheLastCallbackDeletesTheFramesList)
{
    Film& film = play<Film>();
    platform::Ref<Film> held(film);
    // Two errors are told apart: this one before any callback was ever added, and the one below
    // when only the given frame has none.
    EXPECT_EQ(thrown([&] { film.funcOnFrameRemove(2, 1); }), "No frame functions");
    auto only = film.funcOnFrame(2, [] {});
    film.funcOnFrameRemove(2, only);
    EXPECT_EQ(thrown([&] { film.funcOnFrameRemove(2, only); }), "No functions for this frame");
}

TEST_F(CutSceneTest, PausedItReportsItsFrameAndNeverFinishesUntilPlayedAgain)
{
    Film& film = play<Film>();
    platform::Ref<Film> held(film);
    frame(3);
    film.pauseCutscene();
    frames.clear();
    frame(2);
    // A paused scene still sends its event at each tick, with the frame standing still at 4.
    EXPECT_EQ(frames, (Lines{"4", "4"}));
    film.clip().gotoAndStop(5);
    frame(2);
    EXPECT_EQ(&held.get(), view->shownScreen()) << "not finished while paused, even on the last frame";
    EXPECT_TRUE(locked());

    // No tick follows this call: playing again checks for the last frame by itself and ends the
    // scene.
    film.playCutscene(0);
    EXPECT_EQ(view->shownScreen()->objectClass().name(), "test::RoomA") << "resumed on the last frame: done at once";
    EXPECT_FALSE(locked());
}

TEST_F(CutSceneTest, InnerGraphicsOfTheAnimation)
{
    Film& film = play<Film>();
    platform::Ref<Film> held(film);
    auto* dial = dynamic_cast<platform::MovieClip*>(film.getAnimInner("dial"));
    ASSERT_NE(dial, nullptr);
    film.alterInnerGraphics("dial", 3);
    EXPECT_EQ(dial->currentFrame(), 3);
    EXPECT_FALSE(dial->isPlaying());
    // A removed part and a part that never existed both give null.
    film.removeInnerGraphics("dot");
    EXPECT_EQ(film.getAnimInner("dot"), nullptr);
    EXPECT_EQ(film.getAnimInner("nothing"), nullptr);
}

TEST_F(CutSceneTest, DestroyStopsItAndAnnouncesItUnlessAskedNot)
{
    Film& film = play<Film>();
    platform::Ref<Film> held(film);
    frame();
    platform::Record saved = film.getSavedState();
    EXPECT_EQ(saved.find("animCurrentFrame")->toText(), "2");
    EXPECT_EQ(film.clip().currentFrame(), 2);
    EXPECT_TRUE(saved.find("isPlaying")->truthy());

    int destroys = 0;
    film.addEventListener(EngineEvent::DESTROY, recorder.operator->(), [&](platform::Event& e) {
        ++destroys;
        EXPECT_EQ(static_cast<EngineEvent&>(e).initiatingObject().as<Film>(), &film);
    });
    // Passing true only holds back the event. A second destroy is allowed and does announce
    // itself.
    film.destroy(true);
    EXPECT_EQ(destroys, 0);
    film.destroy();
    EXPECT_EQ(destroys, 1);
    EXPECT_FALSE(film.isPlaying());
    frames.clear();
    // Five ticks would carry a running clip from frame 2 past its end, so the empty list shows
    // that it really stopped.
    frame(5);
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(&held.get(), view->shownScreen()) << "a destroyed scene never finishes";
}

TEST(CutSceneEventTest, CopiesAndTextCarryTheFrame)
{
    CutSceneEvent e(CutSceneEvent::ENTER_FRAME, 7, true);
    auto copy = e.clone();
    EXPECT_EQ(static_cast<CutSceneEvent&>(*copy).frame().toText(), "7");
    EXPECT_EQ(copy->toString(),
              "[CutSceneEvent type=\"cutscene_enter_frame\" frame=7 bubbles=true cancelable=false eventPhase=0]");
    EXPECT_EQ(CutSceneEvent::PAUSE, "cutscene_pause");
    EXPECT_EQ(CutSceneEvent::PLAY, "cutscene_play");
}

TEST_F(CutSceneTest, TakenOffBeforeItsEndItGivesTheInputBack)
{
    struct Case {
        const char* how;
        std::function<void(CutSceneTest&)> takeOff;
    };
    // Each way ends the film at frame 3 of 5, so the release of the lock cannot come from reaching
    // the end.
    std::vector<Case> cases{
        {"another screen loaded", [](CutSceneTest& t) { t.engine->loadScreen(&RoomB::staticClass()); }},
        {"the scene removed", [](CutSceneTest& t) { t.view->removeScreen(&Film::staticClass()); }},
        {"the scene destroyed", [](CutSceneTest& t) { t.view->shownScreen()->destroy(true); }},
    };
    for (const Case& c : cases) {
        Film& film = play<Film>();
        platform::Ref<Film> held(film);
        frame(2);
        // Without a lock at this point the check after the take-off would pass for nothing, hence
        // the ASSERT.
        ASSERT_TRUE(locked()) << c.how;
        c.takeOff(*this);
        EXPECT_FALSE(locked()) << c.how;
        EXPECT_FALSE(film.isPlaying()) << c.how;
        // Puts an ordinary screen back before the next round, which matters most after destroy, as
        // that leaves the scene shown.
        engine->loadScreen(&RoomB::staticClass());
    }
}
