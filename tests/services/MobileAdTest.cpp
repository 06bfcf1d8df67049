/*
 * Plays rewarded videos and interstitials through MobileAd on a simulated phone and checks two
 * separate channels: the outcome given to the request's finish function, and the "complete" event
 * that marks a reward. AdGame owns the platform, starts the service and gathers both. Tests move
 * the clock to bring a sheet up, press Close on it through the mediation sandbox, then compare
 * outcomes, completions and the music's mute state. Listeners have to be added after init.
 */
#include "services/MobileAd.h"

#include "engine/support/TraceCapture.h"
#include "engine/utils/QVSoundController.h"
#include "platform/services/Mediation.h"
#include "platform/services/MediationSandbox.h"
#include "platform/services/NetworkInfo.h"
#include "platform/services/SheetFixture.h"
#include "services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using com::quorvane::MobileAd;
using com::quorvane::utils::QVSoundController;
using platform::DeviceKind;
using platform::Mediation;
using platform::MediationSandbox;
using Failure = MediationSandbox::ShowFailure;
using Strings = std::vector<std::string>;
namespace settings = com::quorvane::utils::settings;

constexpr std::string_view PLACEMENT = "DefaultRewardedVideo";

// An answer is a bool or a string such as WAIT_REWARD; both become plain text so that a list of
// answers compares in one step.
std::string text(const MobileAd::Outcome& o)
{
    return std::holds_alternative<bool>(o) ? (std::get<bool>(o) ? "true" : "false") : std::get<std::string>(o);
}

// Hears "complete" on the service.
class Completions : public platform::Object {
public:
    void hear(platform::Event&) { ++count; }
    int count = 0;
};

// A phone whose ad service is started as the game starts it, with every outcome kept.
struct AdGame {
    explicit AdGame(DeviceKind kind, bool online = true) : p(platform::testing::startPhone(kind))
    {
        // Done before init(), so the service starts with the connection already down.
        if (!online)
            platform::NetworkInfo::networkInfo().setConnected(false);
    }
    void init(std::vector<MobileAd::Network> networks = {})
    {
        if (networks.empty())
            networks = {MobileAd::ironSourceInit(settings::AD_APP_KEY_ANDROID, settings::AD_APP_KEY_IOS,
                                                 Strings{"rewardedvideo", "interstitial"})};
        MobileAd::init(networks);
        MobileAd::addEventListener("complete", &completions.get(), &Completions::hear);
        p->advance(1000); // the first video arrives
    }
    MobileAd::FinishFunc keep()
    {
        // The callback keeps this object's address, so the AdGame must stay in place until its
        // requests have been answered.
        return [this](const MobileAd::Outcome& o) { outcomes.push_back(text(o)); };
    }
    void showVideo() { MobileAd::showRewardAd(PLACEMENT, keep()); }
    // Shows a video and waits until it plays.
    void playVideo()
    {
        showVideo();
        p->advance(sandbox().latency());
        // A failed ASSERT returns from playVideo, not from the calling test, whose later checks
        // still run.
        ASSERT_TRUE(sandbox().sheetOpen());
    }
    MediationSandbox& sandbox() { return Mediation::getInstance().sandbox(); }
    Strings take() { return std::exchange(outcomes, {}); }

    std::unique_ptr<platform::Platform> p;
    platform::Ref<Completions> completions = platform::make<Completions>();
    Strings outcomes;
};

TEST(MobileAdDesktop, AnswersFalseInsideTheCallWithoutTouchingAnyAdNetwork)
{
    enginetest::TraceCapture trace;
    AdGame game(DeviceKind::Desktop);
    game.init({MobileAd::ironSourceInit("0a1b2c3d", "4e5f6a7b"), {std::string(MobileAd::MOPUB)}});
    game.showVideo();
    // No time has passed since the request, so the answer came inside the call.
    EXPECT_EQ(game.take(), Strings{"false"});
    EXPECT_EQ(trace.count("No reward ad"), 1);
    MobileAd::showAd("Menu", game.keep());
    EXPECT_EQ(game.take(), Strings{"false"});
    EXPECT_EQ(trace.count("No ad"), 1);
    EXPECT_FALSE(Mediation::isSupported());
    EXPECT_NO_THROW(MobileAd::pauseIron());
    EXPECT_FALSE(QVSoundController::isMusicMute());
}

struct MobileAdTest : ::testing::TestWithParam<DeviceKind> {
    // A run of its own, ending the one before: one platform runs at a time.
    AdGame& restart(bool online = true)
    {
        slot.reset();
        return slot.emplace(GetParam(), online);
    }
    // Declared before game, so that the reference is bound to an AdGame that already exists.
    // restart() refills this slot, and the tests that call it use the reference it returns.
    std::optional<AdGame> slot{std::in_place, GetParam()};
    AdGame& game = *slot;
};

TEST_P(MobileAdTest, StartsTheMediationNetworkWithThePhonesKey)
{
    game.init();
    Mediation& ads = Mediation::getInstance();
    EXPECT_EQ(ads.appKey(), GetParam() == DeviceKind::Ios ? settings::AD_APP_KEY_IOS : settings::AD_APP_KEY_ANDROID);
    EXPECT_FALSE(ads.adaptersDebug());
    EXPECT_FALSE(ads.tracksNetworkState());
    // Asks for interstitials alone: had it taken effect, the unit list would have shrunk from two
    // to one.
    MobileAd::init({MobileAd::ironSourceInit("ffffffff", "ffffffff", Strings{"interstitial"})});
    EXPECT_EQ(ads.adUnits(), (Strings{"rewardedvideo", "interstitial"})) << "a second init does nothing";

    MobileAd::pauseIron();
    EXPECT_TRUE(ads.paused());
    MobileAd::resumeIron();
    EXPECT_FALSE(ads.paused());
}

TEST_P(MobileAdTest, NoAdUnitsMeansTheDefaultUnits)
{
    game.init({MobileAd::ironSourceInit("0a1b2c3d", "4e5f6a7b")});
    EXPECT_EQ(Mediation::getInstance().adUnits(), (Strings{"rewardedvideo", "interstitial"}));
}

TEST_P(MobileAdTest, ListenersBeforeInitAreIgnored)
{
    platform::Ref<Completions> early = platform::make<Completions>();
    MobileAd::addEventListener("complete", &early.get(), &Completions::hear);
    game.init();
    game.playVideo();
    // The video runs to its end without being closed, which is enough for "complete"; the close
    // matters for the answer.
    game.p->advance(MediationSandbox::VIDEO_MS);
    EXPECT_EQ(game.completions->count, 1);
    EXPECT_EQ(early->count, 0);
}

TEST_P(MobileAdTest, RewardBeforeCloseCompletesThenAnswersTrue)
{
    game.init();
    game.showVideo();
    EXPECT_TRUE(game.take().empty());
    game.p->advance(game.sandbox().latency());
    EXPECT_EQ(game.sandbox().placement(), PLACEMENT);
    EXPECT_TRUE(QVSoundController::isMusicMute()) << "the video silences the music";
    game.p->advance(MediationSandbox::VIDEO_MS);
    EXPECT_EQ(game.completions->count, 1);
    // The reward is in, but the answer waits for the close and then comes inside the press.
    EXPECT_TRUE(game.take().empty());
    game.sandbox().press("Close");
    EXPECT_EQ(game.take(), Strings{"true"});
    EXPECT_FALSE(QVSoundController::isMusicMute());
}

TEST_P(MobileAdTest, RewardAfterCloseAnswersWaitRewardThenCompletes)
{
    game.init();
    // The reward now comes 400 ms after the video's end. A close in between is answered with
    // WAIT_REWARD, and the reward itself is then heard as "complete".
    game.sandbox().setRewardDelay(400);
    game.playVideo();
    game.p->advance(MediationSandbox::VIDEO_MS);
    game.sandbox().press("Close");
    EXPECT_EQ(game.take(), Strings{std::string(MobileAd::WAIT_REWARD)});
    EXPECT_EQ(game.completions->count, 0);
    game.p->advance(400);
    EXPECT_EQ(game.completions->count, 1);
    EXPECT_FALSE(QVSoundController::isMusicMute());
}

TEST_P(MobileAdTest, ClosedEarlyAnswersWaitRewardAndNothingFollows)
{
    game.init();
    game.playVideo();
    game.p->advance(2000);
    game.sandbox().press("Close");
    game.p->advance(10000);
    // The same answer as for a late reward: WAIT_REWARD says that no reward had come by the close,
    // not that one will follow. The ten seconds give a stray second answer or completion time to
    // show up.
    EXPECT_EQ(game.take(), Strings{std::string(MobileAd::WAIT_REWARD)});
    EXPECT_EQ(game.completions->count, 0);
    EXPECT_FALSE(QVSoundController::isMusicMute());
}

TEST_P(MobileAdTest, AShowThatFailsAnswersFalseWithTheMusicOn)
{
    for (Failure when : {Failure::BeforeOpening, Failure::AfterOpening}) {
        SCOPED_TRACE(when == Failure::BeforeOpening ? "before opening" : "after opening");
        enginetest::TraceCapture trace;
        AdGame& run = restart();
        run.init();
        run.sandbox().failNextShow(when);
        run.showVideo();
        // Long enough for both cases: the show's latency plus the delay of a failure after
        // opening.
        run.p->advance(run.sandbox().latency() + MediationSandbox::LATE_FAILURE_MS);
        EXPECT_EQ(run.take(), Strings{"false"});
        EXPECT_FALSE(QVSoundController::isMusicMute());
        EXPECT_EQ(trace.count("Ad error 520: Show Fail"), 1);
        // The service is idle again: the next request plays.
        run.playVideo();
    }
}

TEST_P(MobileAdTest, NoVideoWithinThreeSecondsAnswersFalse)
{
    enginetest::TraceCapture trace;
    AdGame& offline = restart(false);
    offline.init();
    offline.showVideo();
    // The limit is 3000 ms from the request: silent at 2999, answered at 3000.
    offline.p->advance(2999);
    EXPECT_TRUE(offline.take().empty());
    offline.p->advance(1);
    EXPECT_EQ(offline.take(), Strings{"false"});
    EXPECT_EQ(trace.count("Warning: Ad timeout - aborted"), 1);
    EXPECT_EQ(trace.count("IRON REWARD AVAILABILITY false"), 1);
}

TEST_P(MobileAdTest, AnAvailabilityChangeWithinTheWaitShowsEvenWhenUnavailable)
{
    for (bool available : {true, false}) {
        SCOPED_TRACE(available);
        AdGame& run = restart(false);
        run.init();
        run.showVideo();
        platform::NetworkInfo::networkInfo().setConnected(available);
        run.sandbox().setVideoAvailable(available);
        // In the false pass the answer comes within 1000 ms, well before the 3000 ms limit, so it
        // is the show that failed and not the timer. In the true pass the clock reaches 4000 ms,
        // past the limit, with no answer.
        run.p->advance(1000);
        if (available) {
            EXPECT_TRUE(run.sandbox().sheetOpen());
            run.p->advance(3000);
            EXPECT_TRUE(run.take().empty()) << "the timer was stopped";
        } else {
            EXPECT_EQ(run.take(), Strings{"false"}) << "the show itself fails";
        }
    }
}

TEST_P(MobileAdTest, TheWaterfallTriesTheNextNetworkAfterAFailure)
{
    // Networks without a show operation are passed over; a failed mediation show tries the next.
    game.init({{std::string(MobileAd::VUNGLE)},
               MobileAd::ironSourceInit("0a1b2c3d", "4e5f6a7b", Strings{"rewardedvideo"}),
               MobileAd::ironSourceInit("0a1b2c3d", "4e5f6a7b", Strings{"rewardedvideo"})});
    // Fails the first mediation entry, so the video that opens comes from the third network in the
    // list.
    game.sandbox().failNextShow(Failure::BeforeOpening);
    game.showVideo();
    game.p->advance(game.sandbox().latency() + 10);
    EXPECT_TRUE(game.sandbox().sheetOpen());
    game.p->advance(MediationSandbox::VIDEO_MS);
    game.sandbox().press("Close");
    EXPECT_EQ(game.take(), Strings{"true"});

    // After an answer the next request starts again at the top of the order.
    game.sandbox().failNextShow(Failure::BeforeOpening);
    // Had the service stayed on the third entry, this failure would have left nothing to try and
    // no video would open. Starting from the top, the second entry fails and the third plays.
    game.playVideo();
}

TEST_P(MobileAdTest, ZonesAreFiledForThePhone)
{
    game.init({{std::string(MobileAd::MOPUB), {}, {}, {}, {MobileAd::createZone("menu", "and-zone", "ios-zone")}}});
    // createZone takes the Android zone before the iOS one, and zoneOf gives back the one for the
    // running device.
    EXPECT_EQ(MobileAd::zoneOf("menu", MobileAd::MOPUB), GetParam() == DeviceKind::Ios ? "ios-zone" : "and-zone");
    game.showVideo();
    EXPECT_EQ(game.take(), Strings{"false"}) << "the zones network shows nothing";
}

TEST_P(MobileAdTest, AnInterstitialIsLoadedShownAndClosed)
{
    game.init();
    MobileAd::showAd("Menu", game.keep());
    // One latency for the load and one for the show; a rewarded video, already fetched during
    // init(), needs just one.
    game.p->advance(2 * game.sandbox().latency());
    ASSERT_TRUE(game.sandbox().sheetOpen());
    EXPECT_TRUE(QVSoundController::isMusicMute());
    game.sandbox().press("Close");
    EXPECT_EQ(game.take(), Strings{"true"});
    EXPECT_FALSE(QVSoundController::isMusicMute());

    game.sandbox().failNextLoad();
    MobileAd::showAd("Menu", game.keep());
    // One latency is enough here, as the failure comes from the load and no show follows.
    game.p->advance(game.sandbox().latency());
    EXPECT_EQ(game.take(), Strings{"false"});
}

INSTANTIATE_TEST_SUITE_P(Phones, MobileAdTest, ::testing::Values(DeviceKind::Android, DeviceKind::Ios),
                         [](const auto& info) { return std::string(platform::deviceKindName(info.param)); });

} // namespace
