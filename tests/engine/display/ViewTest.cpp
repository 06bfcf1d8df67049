/*
 * Tests how a view loads, caches, swaps, saves and destroys its screens. Test rooms and listeners
 * on the view write to one shared log, and most tests clear that log, make a single call and
 * compare the lines, so the order of events is itself part of what is fixed here. The current
 * screen is static and shared by the views, which is why popup layers are loaded with a flag that
 * leaves it alone.
 */
#include "engine/support/ScreenFixture.h"
#include "engine/support/TestGraphics.h"
#include "engine/support/TraceCapture.h"

#include <stdexcept>

using com::quorvane::display::Screen;
using com::quorvane::display::View;
using com::quorvane::display::events::ScreenEvent;
using enginetest::RoomA;
using enginetest::RoomB;
using Lines = std::vector<std::string>;

namespace {

// The base fixture is built before the view, so the log is there when the view's events are hooked
// up. A log line reads as event, "@", the object that sent it, then the screen it concerns or
// "none".
struct ViewTest : enginetest::ScreenFixture {
    platform::Ref<View> view = makeView();
    ViewTest() { watchView(*view); }
};

const platform::Class* A = &RoomA::staticClass();
const platform::Class* B = &RoomB::staticClass();

} // namespace

TEST_F(ViewTest, ReplacingAScreenRunsTheWholeOrder)
{
    view->loadScreen(A);
    EXPECT_EQ(log, (Lines{"new RoomA", "screen_loaded@view RoomA", "screen_added@view RoomA",
                          "screen_create@RoomA RoomA", "screen_loaded@RoomA none"}));
    log.clear();
    view->loadScreen(B);
    // The old screen is told first and loses its listeners before the new one is even constructed.
    // The new screen hears of its own load last, after its create event, and is given the screen
    // it replaced.
    EXPECT_EQ(log, (Lines{"screen_unloaded@RoomA RoomB", "screen_unloaded@view RoomA", "RoomA.removeListeners",
                          "new RoomB", "screen_loaded@view RoomB", "screen_added@view RoomB",
                          "screen_create@RoomB RoomB", "screen_loaded@RoomB RoomA"}));
    EXPECT_EQ(view->numChildren(), 1u);
    EXPECT_EQ(View::currentScreen(), view->shownScreen());
    EXPECT_EQ(View::currentScreenClass(), B);
}

TEST_F(ViewTest, ACachedScreenComesBackWithoutAnotherCreate)
{
    view->loadScreen(A);
    // Kept to show that the return to RoomA gives back the same object. In the log addListeners
    // stands where the first load had the constructor, and there is no create line.
    Screen* first = view->shownScreen();
    view->loadScreen(B);
    log.clear();
    view->loadScreen(A);
    EXPECT_EQ(view->shownScreen(), first);
    EXPECT_EQ(log, (Lines{"screen_unloaded@RoomB RoomA", "screen_unloaded@view RoomB", "RoomB.removeListeners",
                          "RoomA.addListeners", "screen_loaded@view RoomA", "screen_added@view RoomA",
                          "screen_loaded@RoomA RoomB"}));
    log.clear();
    view->loadScreen(A);
    EXPECT_TRUE(log.empty()) << "the class shown already is not loaded again";
}

TEST_F(ViewTest, APlainGraphicIsShownInsideABareScreen)
{
    const auto& map = enginetest::graphicClass("Map_GD", {"pin"}, 0);
    view->loadScreen(&map);
    Screen* shown = view->shownScreen();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->screenClass(), &Screen::staticClass());
    EXPECT_EQ(shown->graphicsDesignClass(), &map);
    ASSERT_EQ(view->getAllScreens().size(), 1u);
    // The cache is keyed by the graphic's class and not by Screen, so several plain graphics can
    // each have a bare screen of their own.
    EXPECT_EQ(view->getAllScreens()[0].first, &map);
    EXPECT_EQ(log[0], "screen_loaded@view Map_GD");

    log.clear();
    view->loadScreen(&map);
    EXPECT_EQ(view->shownScreen(), shown);
    // Unlike a room class, a plain graphic that is already shown goes through unload and load
    // again, although the same cached screen object is used.
    EXPECT_EQ(log, (Lines{"screen_unloaded@view Screen", "screen_loaded@view Map_GD", "screen_added@view Screen"}));

    // With no class at all the view shows a bare screen without a graphic, stored under Screen
    // itself as the second entry.
    view->loadScreen();
    EXPECT_EQ(view->shownScreen()->raw(), nullptr);
    EXPECT_EQ(view->getAllScreens()[1].first, &Screen::staticClass());
}

TEST_F(ViewTest, APopupLoadLeavesTheMainScreenAlone)
{
    view->loadScreen(A);
    Screen* room = view->shownScreen();
    auto layer = makeView();
    // The third argument marks a popup load. The layer shows RoomB, while the static current
    // screen and its class still name RoomA.
    layer->loadScreen(B, nullptr, true);
    EXPECT_EQ(View::currentScreen(), room);
    EXPECT_EQ(View::currentScreenClass(), A);
    EXPECT_EQ(layer->shownScreen()->screenClass(), B);
}

TEST_F(ViewTest, SwitchingGoesToTheClassOrEndsTheGame)
{
    view->loadScreen(A);
    platform::Record data;
    data["invoking"] = true;
    log.clear();
    // The data record travels with the event to the next screen, where its "invoking" entry
    // appears as "+invoking" at the end of the load line.
    view->shownScreen()->dispatchEvent(ScreenEvent(ScreenEvent::SWITCH_SCREEN, B, nullptr, {}, platform::Value(data)));
    EXPECT_EQ(view->shownScreen()->screenClass(), B);
    EXPECT_EQ(log.back(), "screen_loaded@RoomB RoomA +invoking");

    log.clear();
    // A switch without a target class is the signal to end. The view reports end_engine and keeps
    // the present screen on display.
    view->shownScreen()->dispatchEvent(ScreenEvent(ScreenEvent::SWITCH_SCREEN));
    EXPECT_EQ(log, (Lines{"end_engine@view"}));
    EXPECT_EQ(view->shownScreen()->screenClass(), B);
}

TEST_F(ViewTest, AForcedDesignSizeOutlastsTheFirstLoad)
{
    // getScreen makes and caches the screen without showing it, so the size can be forced before
    // the first load, which must then not overwrite it. RoomB has no forced size and gets 200 by
    // 100.
    auto& a = static_cast<RoomA&>(view->getScreen(A));
    a.forceOriginalSize({1024, 768});
    view->loadScreen(A);
    EXPECT_EQ(a.originalSize()->x, 1024);
    view->loadScreen(B);
    EXPECT_EQ(view->shownScreen()->originalSize()->x, 200);
    EXPECT_EQ(view->shownScreen()->originalSize()->y, 100);
}

TEST_F(ViewTest, ReorderingMovesRememberedIndicesOnTheNextTurn)
{
    enginetest::TraceCapture traces;
    view->loadScreen(A);
    auto& room = static_cast<RoomA&>(*view->shownScreen());
    using com::quorvane::utils::GraphicsDesignExtension;
    std::vector<platform::RefPtr<GraphicsDesignExtension>> items;
    for (int i = 0; i < 4; ++i) {
        items.emplace_back(platform::make<GraphicsDesignExtension>());
        room.addChild(*items.back());
    }
    items[0]->setZIndex(9);
    items[1]->setZIndex(0);
    items[2]->setZIndex(-1);
    // The list may hold a nested list, a null and a single item side by side.
    room.zIndexReorder({items, nullptr, *items[3]});
    EXPECT_EQ(room.getChildIndex(*items[0]), 0u) << "deferred";
    platform.advance(1);
    // The four items are the room's children 0 to 3. The asked index 9 is past the end, so the
    // item lands at 3 and its zIndex is rewritten to match. The item asking for 0 comes first, and
    // the one with -1 follows it at 1.
    EXPECT_EQ(room.getChildIndex(*items[0]), 3u);
    EXPECT_EQ(items[0]->zIndex(), 3);
    EXPECT_EQ(room.getChildIndex(*items[1]), 0u);
    EXPECT_EQ(room.getChildIndex(*items[2]), 1u);
    EXPECT_EQ(traces.count("zOrder "), 1);
}

TEST_F(ViewTest, UnloadKeepsTheScreenAndRemoveMakesANewOne)
{
    // The inner catch checks the message and throws again, so that the outer macro can still check
    // the type.
    EXPECT_THROW(
        {
            try {
                view->getScreen(nullptr);
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "The Screen to load cannot be null");
                throw;
            }
        },
        std::logic_error);
    view->loadScreen(A);
    Screen* a = view->shownScreen();
    view->unloadScreen();
    // Unloading takes the screen off the display list and drops its listeners, but the view still
    // holds it, and the load below can show it again.
    EXPECT_EQ(view->shownScreen(), a);
    EXPECT_EQ(view->numChildren(), 0u);
    EXPECT_EQ(log.back(), "RoomA.removeListeners");

    view->loadScreen(A);
    log.clear();
    // Removing the screen on display unloads it first and then destroys it. The cache entry goes
    // too, so the next load constructs a new RoomA and runs its create step again.
    view->removeScreen(A);
    EXPECT_EQ(log, (Lines{"screen_unloaded@RoomA none", "screen_unloaded@view RoomA", "RoomA.removeListeners",
                          "RoomA.destroy"}));
    log.clear();
    view->loadScreen(A);
    EXPECT_EQ(log.front(), "new RoomA");
    EXPECT_NE(std::find(log.begin(), log.end(), "screen_create@RoomA RoomA"), log.end());
}

TEST_F(ViewTest, DestroyEndsEveryCachedScreen)
{
    view->loadScreen(A);
    view->loadScreen(B);
    log.clear();
    view->destroy();
    // The screen on display is unloaded before the view announces its own end. The cached screens
    // are destroyed after that, in the order they were first loaded.
    EXPECT_EQ(log, (Lines{"screen_unloaded@RoomB none", "screen_unloaded@view RoomB", "RoomB.removeListeners",
                          "destroy@view", "RoomA.destroy", "RoomB.destroy"}));
    EXPECT_EQ(View::currentScreen(), nullptr);
    EXPECT_TRUE(view->getAllScreens().empty());
}

TEST_F(ViewTest, ACrossScreenCallShowsTheTargetAndReturns)
{
    view->loadScreen(A);
    view->loadScreen(B);
    log.clear();
    auto& b = static_cast<RoomB&>(*view->shownScreen());
    b.invokeAnotherScreen(*A, "solved", {7});
    // Gives the position of a line in the log, or the log's size when it is absent. The assertion
    // after it makes sure that the call line exists before other positions are compared with it.
    auto at = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
    ASSERT_LT(at("RoomA.solved 7"), long(log.size()));
    EXPECT_LT(at("screen_loaded@RoomA RoomB +invoking"), at("RoomA.solved 7"));
    EXPECT_GT(at("screen_loaded@RoomB RoomA +invoking"), at("RoomA.solved 7"));
    // The log was cleared after RoomB's first load, so the one match is the return to it. The
    // count also rules out an absent line, which at() would place after everything else.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.starts_with("screen_loaded@RoomB"); }),
              1);
    EXPECT_EQ(view->shownScreen(), &b);

    EXPECT_ANY_THROW(b.invokeAnotherScreen(*A, "missing"));
}

TEST_F(ViewTest, APopupCallsTheMainScreenAtOnce)
{
    view->loadScreen(A);
    auto layer = makeView();
    layer->loadScreen(B, nullptr, true);
    auto& popup = static_cast<RoomB&>(*layer->shownScreen());
    log.clear();
    popup.invokeCurrentScreen("solved", {3});
    // The main screen is already on display in the other view, so the call goes straight to it and
    // no load or unload events appear.
    EXPECT_EQ(log, (Lines{"RoomA.solved 3"}));
    EXPECT_ANY_THROW(popup.invokeCurrentScreen("nothing"));
}

TEST_F(ViewTest, SavedStateRestoresEachScreenWhileShown)
{
    const auto& plain = enginetest::graphicClass("Plain2_GD", {"p"}, 0);
    view->loadScreen(&plain);
    view->loadScreen(B);
    view->loadScreen(A);
    auto& a = view->getScreen(A);
    auto& b = view->getScreen(B);
    a.addChild(*platform::make<platform::Sprite>());
    platform::Record saved = view->getSavedState();
    // Screens are saved under their class names. Three are cached here, but the plain graphic has
    // no room class to come back to and is left out.
    EXPECT_EQ(saved.find("_currentScreen")->asString(), "test::RoomA");
    const auto& screens = saved.find("_screens")->asRecord();
    EXPECT_EQ(screens.fields.size(), 2u) << "plain graphics are skipped";

    platform::Record own;
    own["zIndex"] = 4;
    platform::Record other;
    other["zIndex"] = 2;
    platform::Record state;
    state["_currentScreen"] = "test::RoomA";
    platform::Record list;
    list["test::RoomA"] = platform::Value(own);
    list["test::RoomB"] = platform::Value(other);
    state["_screens"] = platform::Value(list);
    // The state holds class names, so both rooms are registered for the names to be found when the
    // state is loaded.
    platform::ClassRegistry::global().addStatic(*A);
    platform::ClassRegistry::global().addStatic(*B);
    view->loadSavedState(state);
    EXPECT_EQ(b.zIndex(), 2);
    EXPECT_EQ(a.zIndex(), 4);
    EXPECT_EQ(view->shownScreen(), &a);
}

// Uses no fixture, because ViewTest makes a view for each test and this one has to begin with
// none.
TEST(ViewSizeTest, TheSizeWithoutAnyViewIsAWarning)
{
    platform::Platform p(platform::testing::fixtureOptions(), platform::Platform::Screen::Headless);
    enginetest::TraceCapture traces;
    (void)View::getSize();
    EXPECT_EQ(traces.count("Warning: no man view was set"), 1);
    auto view = platform::make<View>();
    view->graphics().beginFill(0);
    view->graphics().drawRect(0, 0, 30, 20);
    EXPECT_EQ(View::getSize().x, 30);
    // The second view has drawn nothing, so a height of 20 can come only from the first, which
    // remains the source of the size.
    auto second = platform::make<View>();
    EXPECT_EQ(View::getSize().y, 20) << "the first view stays the main view";
    EXPECT_EQ(View::resizeViewRatio().x, 1);
}
