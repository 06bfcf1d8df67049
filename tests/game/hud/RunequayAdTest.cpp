/*
 * Drives RunequayAd::watchAd against the sandbox ad service and checks what the player and the
 * game get from it: the answer that listeners hear, the diamonds credited and whether the game
 * still counts as busy. An Answers object collects the answers in order, so comparing its whole
 * list also catches a second or a wrong one. It has to listen before the request is made, and
 * sandbox failures or delays are likewise set up before the video they are meant for.
 */
#include "HudGame.h"

#include <gtest/gtest.h>

namespace {

using hudtest::Answers;
using hudtest::HudGame;
using platform::MediationSandbox;
using Runequay::ENUM;
using Runequay::RunequayAd;
using Strings = std::vector<std::string>;

TEST(RunequayAd, ARewardBeforeOrSoonAfterTheCloseCreditsTheAmountOnce)
{
    // With no delay the reward is there by the time the video closes; with 400 ms it arrives after
    // the close, inside the LATE_REWARD_MS wait.
    for (double rewardDelay : {0.0, 400.0}) {
        SCOPED_TRACE(rewardDelay);
        HudGame game;
        auto answers = platform::make<Answers>();
        answers->listen();
        HudGame::ads().setRewardDelay(rewardDelay);
        RunequayAd::watchAd(25);
        game.run(1);
        EXPECT_TRUE(game.busy());
        game.watchVideo();
        // Running out the whole wait gives a second credit or a second answer the time to appear
        // before the checks.
        game.run(RunequayAd::LATE_REWARD_MS);
        EXPECT_EQ(answers->heard, Strings{"complete"});
        EXPECT_EQ(ENUM::diamonds(), ENUM::STARTING_DIAMONDS + 25);
        EXPECT_FALSE(game.busy());
        EXPECT_EQ(RunequayAd::rewardAmount(), 0U);
    }
}

TEST(RunequayAd, ARewardThatNeverComesOffersAnotherVideoForTheSameAmount)
{
    HudGame game;
    auto answers = platform::make<Answers>();
    answers->listen();
    RunequayAd::watchAd(20);
    game.run(HudGame::ads().latency() + 2000);
    HudGame::ads().press("Close"); // closed early: no reward will come
    // Stops 10 ms short of the limit, and the next run ends 10 ms past it, so the alert must come
    // within that window and not at the close itself.
    game.run(RunequayAd::LATE_REWARD_MS - 10);
    EXPECT_FALSE(HudGame::alert().alertOpen());
    game.run(20);
    ASSERT_TRUE(HudGame::alert().alertOpen());
    EXPECT_EQ(HudGame::alert().alertTitle(), "Ad failure");
    // No answer goes out while the player still has the choice to try again.
    EXPECT_TRUE(answers->heard.empty());

    // The amount is not passed again, so the 20 diamonds at the end show that the request was
    // remembered through the alert.
    HudGame::alert().press("Try Again");
    game.run(10);
    game.watchVideo();
    EXPECT_EQ(answers->heard, Strings{"complete"});
    EXPECT_EQ(ENUM::diamonds(), ENUM::STARTING_DIAMONDS + 20);
}

TEST(RunequayAd, OfflineTheAlertReturnsUntilThePlayerGivesUp)
{
    HudGame game;
    auto answers = platform::make<Answers>();
    answers->listen();
    platform::NetworkInfo::networkInfo().setConnected(false);
    game.run(1000); // the monitor's next check
    RunequayAd::watchAd(20);
    // The first round presses "Try Again" with the network still off, which must bring the same
    // alert back; the second presses "OK", and only then does the error go out.
    for (int attempt = 0; attempt < 2; ++attempt) {
        game.run(10);
        ASSERT_TRUE(HudGame::alert().alertOpen());
        EXPECT_EQ(HudGame::alert().alertTitle(), "No Network Connection");
        EXPECT_EQ(HudGame::alert().alertMessage(), "Must have an active network connection in order to watch ads");
        EXPECT_TRUE(game.busy());
        HudGame::alert().press(attempt == 0 ? "Try Again" : "OK");
    }
    game.run(10);
    EXPECT_EQ(answers->heard, Strings{"error"});
    EXPECT_FALSE(game.busy());
    EXPECT_EQ(ENUM::diamonds(), ENUM::STARTING_DIAMONDS);
}

TEST(RunequayAd, WithoutAlertsOrVideosTheAnswerIsAnErrorAtOnce)
{
    for (auto kind : {platform::DeviceKind::Desktop, platform::DeviceKind::Android}) {
        SCOPED_TRACE(platform::deviceKindName(kind));
        HudGame game({kind});
        auto answers = platform::make<Answers>();
        answers->listen();
        // A desktop knows nothing of its network and has no alerts; the phone's ad service fails.
        bool desktop = kind == platform::DeviceKind::Desktop;
        if (!desktop)
            HudGame::ads().failNextShow(MediationSandbox::ShowFailure::BeforeOpening);
        RunequayAd::watchAd(20);
        game.run(1000);
        EXPECT_EQ(answers->heard, Strings{"error"});
        EXPECT_FALSE(game.busy());
        // The alert sandbox is asked only on the phone, as the desktop has none.
        if (!desktop) {
            EXPECT_FALSE(HudGame::alert().alertOpen());
        }
        EXPECT_EQ(ENUM::diamonds(), ENUM::STARTING_DIAMONDS);
        if (desktop) {
            EXPECT_EQ(game.traces.count("Warning: No netwrok connection -> no gems"), 1);
        }
    }
}

TEST(RunequayAd, ASecondRequestDuringOneWaitsForTheSameAnswer)
{
    HudGame game;
    auto first = platform::make<Answers>();
    auto second = platform::make<Answers>();
    first->listen();
    RunequayAd::watchAd(20);
    // Puts the first request under way, so that the second one meets it in progress.
    game.run(100);
    second->listen();
    RunequayAd::watchAd(25);
    // The second call must not replace the amount: 20 stays, not 25 and not the sum of 45.
    EXPECT_EQ(RunequayAd::rewardAmount(), 20U);
    game.watchVideo();
    EXPECT_EQ(first->heard, Strings{"complete"});
    EXPECT_EQ(second->heard, Strings{"complete"});
    EXPECT_EQ(ENUM::diamonds(), ENUM::STARTING_DIAMONDS + 20) << "the watched video pays what it was asked for";
    // Long enough for a queued second video to open, if the second request had started one.
    game.run(5000);
    EXPECT_FALSE(HudGame::ads().sheetOpen()) << "one video only";
}

} // namespace
