/*
 * Plays the in-game menu, the settings panel and the reset window by taps and the Back key, and
 * checks which of them is open afterwards and what became of the level, the diamonds and the save
 * file. Each test builds its own HudGame, opens the menu through openMenu and lets time pass with
 * run, because answers from game services arrive after a delay. HintSettings and LangSettings take
 * each other's place: opening the settings removes the menu, and leaving them by Back or by a
 * finished sign-out brings a menu back. The level and the diamonds are read from ENUM's static
 * state, which the panels change.
 */
#include "game/hud/HudGame.h"

#include "engine/display/events/EngineEvent.h"
#include "game/shell/ResetWindow.h"
#include "platform/services/GameServicesSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using com::quorvane::display::Hud;
using hudtest::GameSetup;
using hudtest::HudGame;
using platform::GameServicesSandbox;
using Runequay::ENUM;
using Runequay::HintSettings;
using Runequay::LangSettings;

// The fields not set here keep their defaults, so a test can still change the delay before it
// builds the game.
GameSetup withGameServices(bool signedIn = false)
{
    GameSetup s;
    s.gameServices = true;
    s.signedIn = signedIn;
    return s;
}

// Opens the menu as a player would, by the counter's button. It throws when no menu is found,
// since a fatal gtest assertion cannot be used in a function that returns a value, and a null
// reference must not reach the test.
HintSettings& openMenu(HudGame& game)
{
    game.tap(game.hud->open());
    auto* menu = game.find<HintSettings>();
    if (!menu)
        throw std::runtime_error("the in-game menu did not open");
    return *menu;
}

// A button that is not shown gives -1, which matches none of the expected places, so the
// comparison fails instead of reading through null.
double xOf(HudGame& game, const char* name) { return game.shown(name) ? game.shown(name)->x() : -1; }

TEST(InGameMenu, TheRowMakesRoomForGameServicesOnceTheyAreReady)
{
    GameSetup setup = withGameServices();
    // The delay has to be set before the game is built, so that the menu opens while game services
    // are not ready yet.
    setup.gameServicesLatency = 5000;
    HudGame game(setup);
    openMenu(game);
    EXPECT_EQ(game.shown("gameservicebtn"), nullptr);
    EXPECT_DOUBLE_EQ(xOf(game, "mainmenubtn"), 589.3);
    game.run(5000);
    ASSERT_NE(game.shown("gameservicebtn"), nullptr);
    // The row is laid out again while the menu is open: the main menu button moves 70.6 to the
    // left, from 589.3 to 518.7, to let the new button in.
    EXPECT_DOUBLE_EQ(xOf(game, "mainmenubtn"), 518.7);
    EXPECT_DOUBLE_EQ(xOf(game, "settingstxt"), 335.05);
    EXPECT_DOUBLE_EQ(xOf(game, "levelselectbtn"), 800.9);
}

TEST(InGameMenu, BackClosesTheOpenPanelAndTheSettingsPanelLeadsBackToTheMenu)
{
    HudGame game;
    openMenu(game);
    game.tapShown("settingsbtn");
    ASSERT_NE(game.find<LangSettings>(), nullptr);
    EXPECT_EQ(game.find<HintSettings>(), nullptr);

    game.tapShown("quitbtn"); // Back also closes the confirm window inside
    ASSERT_NE(game.find<Runequay::ResetWindow>(), nullptr);
    // One Back must remove both the confirm window and the settings panel that opened it, and show
    // the menu again.
    game.back();
    EXPECT_EQ(game.find<LangSettings>(), nullptr);
    EXPECT_EQ(game.find<Runequay::ResetWindow>(), nullptr);
    ASSERT_NE(game.find<HintSettings>(), nullptr);

    // The second Back closes the menu itself. The button that opens it is visible again and the
    // game goes on.
    game.back();
    EXPECT_EQ(game.find<HintSettings>(), nullptr);
    EXPECT_TRUE(game.hud->open().visible());
    EXPECT_FALSE(game.ended);
}

TEST(InGameMenu, AResetOfProgressNeedsItsConfirmation)
{
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        HudGame game;
        platform::Record record;
        // A stored 8 is held in memory as 7, since loading takes one off. That is why the
        // cancelled case expects 7 below and the confirmed one 0.
        record["_currentLevel"] = platform::Value(8.0);
        ENUM::loadSavedState(platform::Value(std::move(record)));
        // The change of diamonds also writes the save file, whose existence is required before the
        // reset is tried. The 150 extra let a reset to the starting sum be told from no reset.
        ENUM::alterDiamonds(150);
        std::filesystem::path file = game.storage.path() / "save.dat";
        ASSERT_TRUE(std::filesystem::exists(file));

        openMenu(game);
        game.tapShown("settingsbtn");
        game.tapShown("quitbtn");
        // Cancelling must leave the settings panel open with the file in place, while confirming
        // deletes the file and ends the game.
        game.tapShown(confirm ? "confirmbtn" : "cancelbtn");
        EXPECT_EQ(game.ended, confirm);
        EXPECT_EQ(ENUM::diamonds(), confirm ? ENUM::STARTING_DIAMONDS : ENUM::STARTING_DIAMONDS + 150);
        EXPECT_EQ(ENUM::currentLevel(), confirm ? 0U : 7U);
        EXPECT_EQ(std::filesystem::exists(file), !confirm);
        EXPECT_EQ(game.find<LangSettings>() != nullptr, !confirm);
    }
}

TEST(InGameMenu, TheMainMenuButtonResumesTheSameRoomNextTime)
{
    HudGame game;
    platform::Record record;
    record["_currentLevel"] = platform::Value(8.0);
    ENUM::loadSavedState(platform::Value(std::move(record)));
    openMenu(game);
    game.tapShown("mainmenubtn");
    // Loading turns the stored 8 into 7, which in play means the room of row 6. Leaving takes one
    // more off, so the next step forward raises 6 to 7 and enters that same room.
    EXPECT_EQ(ENUM::currentLevel(), 6U);
    EXPECT_TRUE(game.ended);
}

TEST(InGameMenu, AVideoFromTheMenuKeepsItsButtonsOffUntilTheAnswerThenCloses)
{
    HudGame game;
    HintSettings& menu = openMenu(game);
    game.tapShown("watchbtn");
    // This tap must do nothing, as the video has been asked for and not yet answered.
    game.tapShown("settingsbtn");
    EXPECT_EQ(game.find<LangSettings>(), nullptr) << "buttons are off while the video is asked for";
    EXPECT_EQ(game.find<HintSettings>(), &menu);
    game.watchVideo();
    // The answer does two things: it closes the menu and pays the reward for a video watched
    // during a game.
    EXPECT_EQ(game.find<HintSettings>(), nullptr);
    EXPECT_EQ(ENUM::diamonds(), ENUM::STARTING_DIAMONDS + ENUM::DIAMONDS_PER_AD_MIDGAME);
}

TEST(InGameMenu, BackDuringAGameServicesWaitTakesTheBusyAnimationAway)
{
    // The same button name stands on two panels: a signed-out player signs in from the menu, a
    // signed-in one signs out from the settings.
    struct Case {
        bool signedIn;
        const char* panel;
    } cases[] = {{false, "the in-game menu signing in"}, {true, "the settings panel signing out"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        HudGame game(withGameServices(c.signedIn));
        openMenu(game);
        if (c.signedIn)
            game.tapShown("settingsbtn");
        // Set after the panel is open, so the slow answer is the one to the request made below.
        GameServicesSandbox::current().setLatency(5000); // the answer comes after Back
        game.tapShown("gameservicebtn");
        if (!c.signedIn)
            GameServicesSandbox::current().press("Sign in"); // the sheet goes; its answer is slow
        game.run(10);
        ASSERT_TRUE(game.busy());
        game.back();
        game.run(10);
        EXPECT_FALSE(game.busy());
        // The 6000 ms reach past the delay of 5000, so the answer arrives in this run, after the
        // panel that asked has gone. It must not start the busy animation again.
        game.run(6000); // the late answer finds no one waiting
        EXPECT_FALSE(game.busy());
    }
}

TEST(InGameMenu, ASignedInPlayerSignsOutAndTheMenuThenOffersSignIn)
{
    HudGame game(withGameServices(true));
    HintSettings& menu = openMenu(game);
    EXPECT_EQ(menu.gameServiceButton().currentFrame(), unsigned(HintSettings::ACHIEVEMENTS));
    game.tapShown("settingsbtn");
    game.tapShown("gameservicebtn");
    game.run(1000);
    EXPECT_FALSE(GameServicesSandbox::current().signedIn());
    EXPECT_EQ(game.find<LangSettings>(), nullptr);
    // The menu is looked up afresh, because the one opened at the start closed when the settings
    // took its place.
    auto* again = game.find<HintSettings>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameServiceButton().currentFrame(), unsigned(HintSettings::SIGN_IN));
    EXPECT_FALSE(game.busy());
}

} // namespace
