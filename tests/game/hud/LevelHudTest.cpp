/*
 * Checks the HUD's diamond counter, its flying diamonds and its buttons by changing the registry
 * or tapping, then advancing the game by set times. ENUM holds the true count while the HUD's
 * counter catches up with it in small steps, so the tests compare the two both during the
 * animation and after it. Each case builds a fresh HudGame, because a count left over from one
 * case would shift the numbers of the next.
 */
#include "HudGame.h"

#include "platform/display/Bitmap.h"

#include <gtest/gtest.h>

namespace {

using hudtest::GameSetup;
using hudtest::HudGame;
using Runequay::ENUM;

/// The diamonds on their way, as the stage shows them.
std::vector<platform::Rectangle> flying(platform::DisplayObject& root)
{
    // Walks the display tree depth first and tests the root too. Visibility is not looked at, so a
    // hidden bitmap counts as well. The callers compare these bounds with the screen size in
    // pixels.
    std::vector<platform::Rectangle> found;
    if (dynamic_cast<platform::Bitmap*>(&root))
        found.push_back(root.getBounds(nullptr));
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&root))
        for (std::size_t i = 0; i < c->numChildren(); ++i)
            for (const platform::Rectangle& r : flying(c->getChildAt(i)))
                found.push_back(r);
    return found;
}

TEST(LevelHud, AGainFliesAtMostThirtyDiamondsAndEndsAtTheRegistrysCount)
{
    // Worth is the gain divided by the diamonds flown, rounded down. A gain of 45 flies 30
    // diamonds worth 1 each, which leaves 15 to be added at the end; 3000 flies 30 worth 100 and
    // leaves nothing.
    struct Case {
        int gain;
        std::size_t diamonds;
        unsigned worth;
    } cases[] = {{25, 25, 1}, {3000, 30, 100}, {45, 30, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        HudGame game;
        ENUM::alterDiamonds(c.gain);
        EXPECT_EQ(game.hud->diamondsInFlight(), c.diamonds);
        EXPECT_EQ(game.hud->feedback().text(), "+" + std::to_string(c.gain));
        EXPECT_EQ(game.played("add_diamonds"), 1);
        // Each diamond that arrives adds its worth; the rest comes on the frame after the last.
        bool rose = false;
        // The cap of 120 frames, about two seconds, ends the loop even if a diamond never lands;
        // the check for zero in flight then fails.
        for (int frame = 0; frame < 120 && game.hud->diamondsInFlight() > 0; ++frame) {
            game.run(17);
            unsigned shown = std::stoul(game.counter());
            // Checked only while some are still flying, since the remainder added at the end need
            // not be a multiple of the worth.
            if (game.hud->diamondsInFlight() > 0) {
                EXPECT_EQ((shown - ENUM::STARTING_DIAMONDS) % c.worth, 0U) << shown;
                rose = rose || shown > ENUM::STARTING_DIAMONDS;
            }
        }
        EXPECT_TRUE(rose) << "the counter rises while the diamonds arrive";
        EXPECT_EQ(game.hud->diamondsInFlight(), 0U);
        // One more frame lets the remainder in: for the gain of 45 the counter goes from 130 to
        // 145.
        game.run(17);
        EXPECT_EQ(game.counter(), std::to_string(ENUM::STARTING_DIAMONDS + c.gain));
        EXPECT_FALSE(game.hud->feedback().visible());
        EXPECT_GT(game.played("diamond_increase"), 0);
    }
}

TEST(LevelHud, ASpendTakesOneDiamondEvery25MillisecondsAndNeverShowsLessThanNone)
{
    // The first diamond goes at the start and another every 25 ms. By 724 ms that is 1 + 28 = 29
    // gone, which shows 71; at 725 ms the thirtieth goes and 70 is left. The larger spend runs at
    // the same pace, so both cases read alike here.
    struct Case {
        int spend;
        std::string at724, at725;
    } cases[] = {{-30, "71", "70"}, {-150, "71", "70"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spend);
        HudGame game;
        ENUM::alterDiamonds(c.spend);
        game.run(724);
        EXPECT_EQ(game.counter(), c.at724);
        game.run(1);
        EXPECT_EQ(game.counter(), c.at725);
        // Taking all 100 diamonds needs at most 2500 ms, so the counter has settled by now, even
        // for the spend that is larger than the stock.
        game.run(4000);
        EXPECT_EQ(game.counter(), std::to_string(ENUM::diamonds()));
        EXPECT_EQ(game.hud->diamondsInFlight(), 0U);
    }
}

TEST(LevelHud, GainedDiamondsStartFromTheMiddleOfTheScreenAtEveryScale)
{
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{960, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        GameSetup setup;
        setup.width = width;
        setup.height = height;
        HudGame game(setup);
        ENUM::alterDiamonds(30);
        game.run(40);
        std::vector<platform::Rectangle> diamonds = flying(*game.hud);
        // Without this an empty list would pass, as the loop below would check nothing.
        ASSERT_FALSE(diamonds.empty());
        for (const platform::Rectangle& d : diamonds) {
            // Two frames of flight move them by a pixel or two.
            EXPECT_NEAR(d.x + d.width / 2, width / 2.0, 30) << d.x;
            EXPECT_NEAR(d.y + d.height / 2, height / 2.0, 30) << d.y;
        }
        platform::Rectangle plus = game.hud->feedback().getBounds(nullptr);
        EXPECT_NEAR(plus.x + plus.width / 2, width / 2.0, 1);
    }
}

TEST(LevelHud, TheControlsKeepToTheEdgesOfTheScreen)
{
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{960, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        GameSetup setup;
        setup.width = width;
        setup.height = height;
        HudGame game(setup);
        // The scale follows the width alone: at 960 it is 0.75, so a margin of 15 units is 11.25
        // pixels, though the height is 720 in both cases.
        double unit = width / 1280.0; // design units to pixels
        platform::Rectangle menu = game.hud->open().getBounds(nullptr);
        platform::Rectangle counter = game.hud->currencyPanel().getBounds(nullptr);
        platform::Rectangle video = game.hud->freeButton().getBounds(nullptr);
        EXPECT_NEAR(menu.x, 15 * unit, 0.5);
        EXPECT_NEAR(menu.y + menu.height, height - 25 * unit, 0.5);
        EXPECT_NEAR(counter.x, 15 * unit, 0.5);
        EXPECT_NEAR(counter.y, 15 * unit, 0.5);
        EXPECT_NEAR(video.x + video.width, width - 15 * unit, 0.5);
        // Tied to the top of the menu button, not to the screen, so a change in the menu's height
        // or place moves this expectation too.
        EXPECT_NEAR(video.y, menu.y + 5 * unit, 0.5);
    }
}

TEST(LevelHud, OnlyALiveHudAnimates)
{
    // A closed panel leaves the HUD running; the end of the game stops it.
    for (bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "game ended" : "panel closed");
        HudGame game;
        ENUM::alterDiamonds(-5);
        if (ended) {
            game.hud->destroy();
        } else {
            com::quorvane::display::Hud::createSettings();
            game.run(10);
            game.back();
        }
        // Five diamonds at 25 ms each are gone well within this time, so a running HUD shows 95
        // and a stopped one still shows 100.
        game.run(500);
        EXPECT_EQ(game.counter(), ended ? "100" : "95");
        // Called on the HUD directly, so the registry keeps its 95. Even the live HUD, which may
        // fly diamonds for this, has to settle back on that count.
        game.hud->updateCurrency(20);
        game.run(2000);
        EXPECT_EQ(game.hud->diamondsInFlight(), 0U);
        EXPECT_EQ(game.counter(), ended ? "100" : "95");
    }
}

TEST(LevelHud, TheVideoButtonIsGoneUntilTheVideoAnswers)
{
    for (bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "failed");
        HudGame game;
        // The failure has to be set before the tap, since it applies to the next video shown.
        if (!rewarded)
            HudGame::ads().failNextShow(platform::MediationSandbox::ShowFailure::AfterOpening);
        game.tap(game.hud->freeButton());
        EXPECT_FALSE(game.hud->freeButton().visible());
        EXPECT_EQ(game.played("hudhit"), 1);
        if (rewarded)
            game.watchVideo();
        else
            game.run(HudGame::ads().latency() + platform::MediationSandbox::LATE_FAILURE_MS + 10);
        EXPECT_TRUE(game.hud->freeButton().visible());
        EXPECT_EQ(ENUM::diamonds(), ENUM::STARTING_DIAMONDS + (rewarded ? ENUM::DIAMONDS_PER_AD_MIDGAME : 0));
    }
}

TEST(LevelHud, TheCounterOpensTheShopInsideTheHud)
{
    HudGame game;
    game.tap(game.hud->currencyPanel());
    EXPECT_NE(game.find<gametest::Purchasescreen>(), nullptr);
    EXPECT_FALSE(game.hud->open().visible()) << "the menu button waits for the shop to close";
}

} // namespace
