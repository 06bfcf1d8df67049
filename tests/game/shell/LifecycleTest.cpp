// The application from launch to menu, into a game and back, driven by taps and keys: the
// Back key's three owners, the confirm windows it opens and how each answer ends.

#include "ShellLaunch.h"

#include "engine/Ventora/QuestEngine.h"
#include "engine/display/Hud.h"
#include "engine/display/View.h"
#include "engine/utils/QVSoundController.h"
#include "game/shell/ExitWindow.h"
#include "game/shell/QuitWindow.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using com::quorvane::display::View;
using shelltest::Launch;

namespace {

constexpr uint32_t KEY_A = 65;

// Tells whether the registry got this call at least once since the list was last cleared; it says
// nothing of the order or the number of calls.
bool called(const Launch& s, const std::string& what)
{
    const auto& calls = s.registry().calls;
    return std::find(calls.begin(), calls.end(), what) != calls.end();
}

// With no window open the cast of null gives null, so the answer is false. A window of the other
// kind gives false too, which is how the tests tell the exit question from the quit question.
template <class W> bool asks(const Launch& s) { return dynamic_cast<W*>(s.app->confirmWindow()) != nullptr; }

/// How the player answers an open window.
struct Answer {
    const char* name;
    std::function<void(Launch&)> give;
    // True when the answer confirms: the application is left from the menu, or the game is quit
    // from a room.
    bool leaves;
};

// Cancel is the one answer that stays. A second Back and any other key both confirm, just as the
// button does.
const Answer ANSWERS[] = {
    {"cancel", [](Launch& s) { s.tapShown("cancelbtn"); }, false},
    {"confirm", [](Launch& s) { s.tapShown("confirmbtn"); }, true},
    {"back again", [](Launch& s) { s.back(); }, true},
    {"any other key", [](Launch& s) { s.p.key(KEY_A); }, true},
};

// The files belong to the fixture and outlive each launch, so several launches within one test
// work on the same folders.
struct ShellLifecycle : ::testing::Test {
    shelltest::ShellAssets files;
};

} // namespace

TEST_F(ShellLifecycle, NothingShowsBeforeTheMenuPicturesThenTheMenuWithItsBackground)
{
    Launch s(files);
    EXPECT_FALSE(s.app->visible());
    ASSERT_NE(s.menu(), nullptr) << "the menu is built, hidden, before its pictures";
    // Pressed before awaitMenu on purpose, and the window stays open, so the checks below can see
    // where it lies once the menu appears.
    s.back();
    EXPECT_TRUE(asks<Runequay::ExitWindow>(s)) << "Back works before the pictures";
    s.awaitMenu();
    EXPECT_TRUE(s.app->visible());
    auto& menu = dynamic_cast<platform::DisplayObjectContainer&>(*s.menu());
    EXPECT_NE(dynamic_cast<platform::Bitmap*>(&menu.getChildAt(0)), nullptr) << "the background lies beneath";
    // The last child is drawn on top, so the menu that appeared later must not have covered the
    // window.
    EXPECT_EQ(&s.app->getChildAt(s.app->numChildren() - 1), s.app->confirmWindow()) << "the window stays on top";
    EXPECT_TRUE(called(s, "init") && called(s, "blank"));
}

TEST_F(ShellLifecycle, BackInTheMenuAsksBeforeLeaving)
{
    for (const Answer& answer : ANSWERS) {
        SCOPED_TRACE(answer.name);
        // A new launch for each answer, so that an exit requested by one cannot be mistaken for
        // the result of the next.
        Launch s(files);
        s.awaitMenu();
        // The same key confirms once a window is open, so it is pressed here first to show that it
        // does nothing without one.
        s.p.key(KEY_A);
        EXPECT_EQ(s.app->confirmWindow(), nullptr) << "only Back opens the window";
        s.back();
        ASSERT_TRUE(asks<Runequay::ExitWindow>(s));
        answer.give(s);
        EXPECT_EQ(s.p.device().exitRequested(), answer.leaves);
        if (!answer.leaves) {
            EXPECT_EQ(s.app->confirmWindow(), nullptr);
            EXPECT_EQ(s.shown("cancelbtn"), nullptr) << "the window is gone";
            // Asking a second time shows that closing the window did not leave Back without a
            // handler.
            s.back();
            EXPECT_TRUE(asks<Runequay::ExitWindow>(s)) << "Back asks again";
        }
    }
}

TEST_F(ShellLifecycle, BackInAGameAsksBeforeQuittingToTheMenu)
{
    for (const Answer& answer : ANSWERS) {
        SCOPED_TRACE(answer.name);
        Launch s(files);
        s.awaitMenu();
        s.play();
        ASSERT_NE(dynamic_cast<shelltest::Room*>(View::currentScreen()), nullptr) << "Play enters the room";
        EXPECT_TRUE(called(s, "preload") && called(s, "next without map") && called(s, "hints"));
        EXPECT_EQ(s.registry().currentLevel, 1u);

        s.back();
        ASSERT_TRUE(asks<Runequay::QuitWindow>(s));
        answer.give(s);
        // Quitting takes some turns of the loop, so the state is read after a short wait.
        s.p.advance(100);
        EXPECT_FALSE(s.p.device().exitRequested()) << "a game never leaves the application";
        EXPECT_EQ(s.app->confirmWindow(), nullptr);
        EXPECT_EQ(s.shown("cancelbtn"), nullptr) << "the window is gone";
        if (answer.leaves) {
            EXPECT_NE(s.menu(), nullptr) << "back in the menu";
            // Play moved the level from 0 to 1. Quitting takes that step back, so the next Play
            // enters level 1 again and does not skip to level 2.
            EXPECT_EQ(s.registry().currentLevel, 0u) << "the level to resume is the one left";
            s.back();
            EXPECT_TRUE(asks<Runequay::ExitWindow>(s)) << "Back has its menu meaning again";
        } else {
            // Cancelling must not take the step back, since the player is still in the room.
            EXPECT_EQ(s.registry().currentLevel, 1u);
            s.back();
            EXPECT_TRUE(asks<Runequay::QuitWindow>(s)) << "Back asks again";
        }
    }
}

TEST_F(ShellLifecycle, AnExitWindowOpenedWhileTheGameLoadsClosesWhenTheGameStarts)
{
    Launch s(files);
    s.awaitMenu();
    // Set before the tap, so that the game is still loading when Back is pressed 100 ms later.
    s.registry().preloadMs = 500;
    s.tapShown("startbtn");
    s.p.advance(100);
    s.back();
    ASSERT_TRUE(asks<Runequay::ExitWindow>(s)) << "while the game loads, Back still belongs to the menu";

    // 100 and 700 ms together are well past the 500 ms of loading, so the room is in by now.
    s.p.advance(700);
    ASSERT_NE(dynamic_cast<shelltest::Room*>(View::currentScreen()), nullptr);
    EXPECT_EQ(s.app->confirmWindow(), nullptr);
    EXPECT_EQ(s.shown("confirmbtn"), nullptr) << "the exit window went with the menu";
    // In an open exit window this key would confirm, so a handler left behind would show up as an
    // exit request.
    s.p.key(KEY_A);
    EXPECT_FALSE(s.p.device().exitRequested()) << "its any-key handler went too";
    s.back();
    EXPECT_TRUE(asks<Runequay::QuitWindow>(s)) << "Back has its game meaning only";
    EXPECT_FALSE(s.p.device().exitRequested());
}

TEST_F(ShellLifecycle, AnOpenPanelTakesBackFirst)
{
    Launch s(files);
    s.awaitMenu();
    s.play();
    s.tapShown("openbtn");
    ASSERT_NE(s.shown("closebtn"), nullptr) << "the HUD's panel is open";
    // The first Back is used up by the panel. It takes the second one to reach the game and bring
    // up its question.
    s.back();
    EXPECT_EQ(s.shown("closebtn"), nullptr) << "Back closes the panel";
    EXPECT_EQ(s.app->confirmWindow(), nullptr) << "and opens nothing";
    s.back();
    EXPECT_TRUE(asks<Runequay::QuitWindow>(s));
}

TEST_F(ShellLifecycle, EveryLevelSolvedShowsTheFinalScreenWithoutTheHud)
{
    Launch s(files);
    s.awaitMenu();
    // Set before Play, which then finds no room left to enter and goes to the final screen.
    s.registry().currentLevel = 201;
    s.play();
    EXPECT_NE(dynamic_cast<shelltest::FinalRoom*>(View::currentScreen()), nullptr);
    EXPECT_FALSE(called(s, "preload")) << "no room to load";
    ASSERT_NE(s.app->hud(), nullptr);
    EXPECT_FALSE(s.app->hud()->visible());
    s.back();
    ASSERT_TRUE(asks<Runequay::QuitWindow>(s)) << "the final screen leaves Back to the game";
    // A second Back confirms the open window, as in an ordinary room.
    s.back();
    s.p.advance(100);
    EXPECT_NE(s.menu(), nullptr);
    // The step back applies here too, from 201 to 200, so the next Play moves on to 201 and shows
    // the final screen again.
    EXPECT_EQ(s.registry().currentLevel, 200u);
}

TEST_F(ShellLifecycle, EachPlayStartsAFreshGameOverTheSameMenuBackground)
{
    Launch s(files);
    s.awaitMenu();
    // Looks the menu up at each call, because between two calls a game has been played and the
    // menu opened again.
    auto background = [&] {
        auto& menu = dynamic_cast<platform::DisplayObjectContainer&>(*s.menu());
        return dynamic_cast<platform::Bitmap&>(menu.getChildAt(0)).bitmapData();
    };
    auto first = background();
    // Two different amounts, so a counter still showing the first game's value fails in the second
    // round.
    for (unsigned diamonds : {100u, 70u}) {
        SCOPED_TRACE(diamonds);
        s.registry().diamonds = diamonds;
        // Cleared so that the "hints" call found below must come from this round's Play.
        s.registry().calls.clear();
        s.play();
        ASSERT_NE(dynamic_cast<shelltest::Room*>(View::currentScreen()), nullptr);
        EXPECT_TRUE(called(s, "hints")) << "the picture hints bought are forgotten";
        auto& counter = dynamic_cast<platform::TextField&>(*s.shown("currencytxt"));
        EXPECT_EQ(counter.text(), std::to_string(diamonds));
        // The first Back opens the quit window and the second confirms it.
        s.back();
        s.back();
        s.p.advance(100);
        ASSERT_NE(s.menu(), nullptr);
        EXPECT_EQ(background(), first) << "the background is built once a run";
    }
}

TEST_F(ShellLifecycle, TheMusicRestsWhileTheApplicationIsAway)
{
    using com::quorvane::utils::QVSoundController;
    Launch s(files);
    s.awaitMenu();
    for (const char* where : {"menu", "game"}) {
        SCOPED_TRACE(where);
        s.p.setActive(false);
        EXPECT_TRUE(QVSoundController::isMusicMute());
        s.p.setActive(true);
        EXPECT_FALSE(QVSoundController::isMusicMute());
        // Enters the game after the first round, so the second round repeats the same checks from
        // inside a room.
        if (std::string(where) == "menu")
            s.play();
    }
}

TEST_F(ShellLifecycle, AFramedPopupsCloseButtonKeepsItsMarginFromWhatShows)
{
    struct Shape {
        int width, height;
        // The margin is 15 below the top of what shows. At 1280 by 720 the scale is 1 and 720 of
        // 960 units show, so the strip starts at 120 and y is 135. At 2400 by 1080 the scale is
        // 1.875 and 576 units show, so it starts at 192 and y is 207. At 1024 by 768 the full
        // height shows and y is 15. The full width shows in the three shapes, so x stays the same.
        double x, y;
    };
    // Design units: the visible strip starts lower the wider the screen.
    for (Shape shape : {Shape{1280, 720, 1153, 135}, Shape{2400, 1080, 1153, 207}, Shape{1024, 768, 1153, 15}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Launch s(files, platform::DeviceKind::Desktop, shape.width, shape.height);
        s.awaitMenu();
        s.play();
        auto* room = dynamic_cast<shelltest::Room*>(View::currentScreen());
        ASSERT_NE(room, nullptr);
        room->createPopup(&shelltest::Note::staticClass(), true);
        // The popup is fetched from the engine by the same class it was created with.
        auto* note = dynamic_cast<shelltest::Note*>(dynamic_cast<com::quorvane::Ventora::QuestEngine*>(s.app->engine())
                                                        ->getPopupScreen(&shelltest::Note::staticClass()));
        ASSERT_NE(note, nullptr);
        ASSERT_NE(note->closebtn(), nullptr);
        EXPECT_NEAR(note->closebtn()->x(), shape.x, 0.5);
        EXPECT_NEAR(note->closebtn()->y(), shape.y, 0.5);
    }
}

TEST_F(ShellLifecycle, EveryDeviceShowsTheGameInLandscape)
{
    for (auto kind : {platform::DeviceKind::Desktop, platform::DeviceKind::Android, platform::DeviceKind::Ios}) {
        Launch s(files, kind, 1280, 720);
        s.awaitMenu();
        // The width has to come first for phones as well as for the desktop; a device left in
        // portrait would give the two sides swapped.
        EXPECT_EQ(com::quorvane::display::Engine::getScreenSize(s.p.stage()), (platform::Point{1280, 720}))
            << "device " << int(kind);
    }
}

TEST_F(ShellLifecycle, TheFirstRoomIsFittedToTheScreenAlsoWhenItIsEnteredLater)
{
    // The registry enters a level only once its pictures are in, which may be turns after the
    // game has started.
    for (double enterMs : {-1.0, 300.0}) {
        Launch s(files, platform::DeviceKind::Desktop, 1280, 720);
        // Set before Play, because the delay applies to the entry into the first room.
        s.registry().enterMs = enterMs;
        s.awaitMenu();
        s.play();
        // Longer than the 300 ms delay, so the late room has been entered and fitted when the
        // offset is read.
        s.p.advance(400);
        ASSERT_NE(View::currentScreen(), nullptr) << enterMs;
        // 1280 by 960 on a 1280 by 720 screen: the view is moved up by half of the 240 it overflows.
        EXPECT_DOUBLE_EQ(View::resizeViewOffset(), 120) << enterMs;
    }
}
