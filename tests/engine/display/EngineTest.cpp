/*
 * Drives an engine and its view through init, screen loads, input locks, resizing and the end of a
 * game. Screens ask for the lock by events, the engine answers by changing mouseChildren and
 * buttonMode on its view, and the tests read the result there. The order of events is checked
 * through the fixture's log, which the recorder fills from both engine and view.
 */
#include "engine/display/Engine.h"
#include "engine/support/ScreenFixture.h"
#include "engine/support/Thrown.h"
#include "engine/support/TraceCapture.h"

#include "platform/device/Device.h"
#include "platform/display/MouseEvent.h"

#include <stdexcept>

using com::quorvane::display::Engine;
using com::quorvane::display::LockSettings;
using com::quorvane::display::View;
using com::quorvane::display::events::EngineEvent;
using enginetest::RoomA;
using enginetest::RoomB;
using Lines = std::vector<std::string>;

namespace {

// Counts the resize calls that reach the instance and keeps the last forced size, without fitting
// anything.
class TestEngine : public Engine {
public:
    int resizes = 0;
    std::optional<platform::Point> forced;

protected:
    void resize(std::optional<platform::Point> forcedSize) override
    {
        ++resizes;
        forced = forcedSize;
    }
};

struct Clicks : platform::Object {
    int count = 0;
    void onClick(platform::MouseEvent&) { ++count; }
};

struct EngineTest : enginetest::ScreenFixture {
    platform::Ref<TestEngine> engine = platform::make<TestEngine>();
    platform::Ref<View> view = platform::make<View>();
    // Bound from `engine`, so it has to stay declared after it.
    platform::Sprite& engineView = engine->engineView();

    EngineTest()
    {
        platform.stage().addChild(engineView);
        // Watching starts before init, otherwise the engine_init event would be missing from the
        // log.
        recorder->watch(*engine, "engine", {EngineEvent::INIT, EngineEvent::DESTROY});
        watchView(*view);
        engine->init(*view);
    }
    enginetest::Room& shown() { return static_cast<enginetest::Room&>(*view->shownScreen()); }
    bool locked() const { return !engineView.mouseChildren(); }
};

using enginetest::thrown;

} // namespace

TEST_F(EngineTest, InitHandsTheViewToTheEngineView)
{
    EXPECT_EQ(Engine::instance(), engine.operator->());
    EXPECT_EQ(engineView.name(), "engineView");
    EXPECT_EQ(view->name(), "view");
    EXPECT_EQ(view->parent(), &engineView);
    EXPECT_EQ(log, (Lines{"engine_init@engine"}));
    engine->loadScreen(&RoomA::staticClass());
    EXPECT_EQ(View::currentScreenClass(), &RoomA::staticClass());
    EXPECT_EQ(&engine->getScreen(&RoomA::staticClass()), view->shownScreen());
}

TEST_F(EngineTest, TheLockIsAStrictSwapPerSender)
{
    engine->loadScreen(&RoomA::staticClass());
    auto clicks = platform::make<Clicks>();
    shown().addEventListener(platform::MouseEvent::CLICK, clicks.operator->(), &Clicks::onClick);

    // Locked by hand, so no sender holds the lock. Had the unlock been obeyed, mouseChildren would
    // be true again.
    engineView.setMouseChildren(false);
    shown().enableEngine();
    EXPECT_TRUE(locked()) << "an unlock that follows no lock is not heard";
    engineView.setMouseChildren(true);

    shown().disableEngine(true);
    // If this call were heard, its false would switch buttonMode off; that it stays on shows the
    // call was dropped.
    shown().disableEngine(false);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(engineView.buttonMode()) << "the second lock is not heard";
    platform::testing::tap(platform, shown());
    EXPECT_EQ(clicks->count, 0);

    shown().enableEngine();
    EXPECT_FALSE(locked());
    EXPECT_FALSE(engineView.buttonMode());
    platform::testing::tap(platform, shown());
    EXPECT_EQ(clicks->count, 1);

    // After an unlock the next lock counts again, this time with its own setting for the hand
    // cursor.
    shown().disableEngine(false);
    EXPECT_TRUE(locked());
    EXPECT_FALSE(engineView.buttonMode());
}

TEST_F(EngineTest, AScreenThatLeavesHoldingTheLockReleasesIt)
{
    engine->loadScreen(&RoomA::staticClass());
    shown().disableEngine();
    engine->loadScreen(&RoomB::staticClass());
    EXPECT_FALSE(locked());
    shown().disableEngine();
    EXPECT_TRUE(locked()) << "the swap is ready for the next lock";
}

TEST_F(EngineTest, EndingAGameReleasesTheLockAndStartsTheNextCycle)
{
    engine->loadScreen(&RoomA::staticClass());
    shown().disableEngine(true);
    platform::Ref<View> next = platform::make<View>();
    Lines order;
    // The end-game function starts the next cycle by itself, which is why engine_init closes the
    // log below, after the old view and the engine have sent their destroy events. The cursor
    // fixer runs after this function returns.
    engine->setEndGame([&] {
        order.push_back("endGame");
        engine->init(*next);
    });
    Engine::setMainCursorFixer([&] { order.push_back("cursor"); });
    log.clear();
    engine->endGame();
    EXPECT_EQ(log, (Lines{"screen_unloaded@RoomA none", "screen_unloaded@view RoomA", "RoomA.removeListeners",
                          "enable_engine_view@view", "destroy@view", "RoomA.destroy", "destroy@engine",
                          "engine_init@engine"}));
    EXPECT_EQ(order, (Lines{"endGame", "cursor"}));
    EXPECT_FALSE(locked());
    EXPECT_FALSE(engineView.buttonMode());
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_EQ(next->parent(), &engineView);

    log.clear();
    // The engine would lock its view on hearing this, so the unlocked state shows that it stopped
    // listening to the old view.
    view->dispatchEvent(EngineEvent(EngineEvent::DISABLE_ENGINE_VIEW, {}, true));
    EXPECT_FALSE(locked()) << "the old view is no longer heard";
}

TEST_F(EngineTest, WithoutAnEndGameFunctionTheCursorIsLeftAlone)
{
    engine->loadScreen(&RoomA::staticClass());
    bool fixed = false;
    Engine::setMainCursorFixer([&] { fixed = true; });
    // A switch event that names no screen ends the game. With no end-game function to supply a new
    // view, the next load has none to work with and throws.
    shown().dispatchEvent(
        com::quorvane::display::events::ScreenEvent(com::quorvane::display::events::ScreenEvent::SWITCH_SCREEN));
    EXPECT_FALSE(fixed);
    EXPECT_EQ(log.back(), "destroy@engine");
    EXPECT_EQ(thrown([&] { engine->loadScreen(&RoomA::staticClass()); }),
              "The view was not created, Engine.init(view) may need to be called first");
}

TEST_F(EngineTest, ResizeRunsAtOnceOrOnALaterTurn)
{
    Engine::resize();
    EXPECT_EQ(engine->resizes, 1);
    // A delay of 0 still waits for a turn of the loop; only a call without a delay resizes at
    // once.
    Engine::resize(platform::Point{10, 20}, 0);
    EXPECT_EQ(engine->resizes, 1);
    platform.advance(1);
    EXPECT_EQ(engine->resizes, 2);
    EXPECT_EQ(engine->forced->y, 20);
}

TEST_F(EngineTest, AFullScreenObjectFitsTheWidthAndIsCentredVertically)
{
    struct Case {
        std::optional<platform::Point> forced;
        double height;
        double y;
    };
    // The panel is 400 by 200, so a width of 1280 scales it by 3.2 to a height of 640, and y =
    // (720 - 640) / 2 = 40. A forced size of 100 by 100 replaces its proportions: the height
    // becomes 1280 and y = (720 - 1280) / 2 = -280. The x of 7 is left alone in both cases.
    for (const auto& c : {Case{std::nullopt, 640, 40}, Case{platform::Point{100, 100}, 1280, -280}}) {
        auto panel = platform::make<platform::Sprite>();
        panel->graphics().beginFill(0);
        panel->graphics().drawRect(0, 0, 400, 200);
        panel->setX(7);
        Engine::resizeDisplayObject(*panel, c.forced);
        EXPECT_DOUBLE_EQ(panel->width(), 1280);
        EXPECT_DOUBLE_EQ(panel->height(), c.height);
        EXPECT_DOUBLE_EQ(panel->y(), c.y);
        EXPECT_EQ(panel->x(), 7);
    }

    // The panels above were fitted without being added to the stage themselves. The error comes
    // once the engine view has left the stage too.
    platform.stage().removeChild(engineView);
    auto loose = platform::make<platform::Sprite>();
    EXPECT_EQ(thrown([&] { Engine::resizeDisplayObject(*loose); }),
              "object [Sprite] has no stage, must be added to stage before trying to resize it");
}

TEST_F(EngineTest, SavedStateCarriesTheView)
{
    engine->loadScreen(&RoomA::staticClass());
    platform::Record saved = engine->getSavedState();
    // The view's state is nested in the engine's, and the current screen is stored by its class
    // name.
    EXPECT_EQ(saved.find("_view")->asRecord().find("_currentScreen")->asString(), "test::RoomA");
    enginetest::TraceCapture traces;
    engine->loadSavedState(saved);
    EXPECT_EQ(traces.count("Load view screens saved data"), 1);
}

TEST(EngineStaticsTest, ScreenSizeStartsFromTheDeviceOnAPhone)
{
    // Each round builds its own platform, because the device kind is fixed by the options it is
    // made with.
    for (auto kind : {platform::DeviceKind::Desktop, platform::DeviceKind::Android}) {
        auto options = platform::testing::fixtureOptions(1280, 720);
        options.device = kind;
        platform::Platform p(options, platform::Platform::Screen::Headless);
        auto engine = platform::make<Engine>();
        platform::Point size = Engine::getScreenSize(p.stage());
        platform::Point expected =
            kind == platform::DeviceKind::Desktop ? platform::Point{1280, 720} : p.device().screenResolution();
        EXPECT_EQ(size.x, expected.x);
        EXPECT_EQ(size.y, expected.y);
    }
    // The argument goes into the first field and the second stays false, while settings made
    // without arguments have both true.
    EXPECT_EQ(Engine::deEngine(), (LockSettings{false, false}));
    EXPECT_EQ(Engine::deEngine(true), (LockSettings{true, false}));
    EXPECT_EQ(LockSettings{}, (LockSettings{true, true}));
}
