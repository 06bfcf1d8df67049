/*
 * Drives the ad extension through its sandbox, which plays the part of the ad network and puts up
 * a system sheet in place of a real ad. Calls on the extension answer by events on a later turn;
 * the listener collects these under short names and the tests compare them in order. Time moves
 * only when a test advances the platform, which makes loading delays, the video countdown and late
 * rewards repeatable. Most behaviour is run on both phone kinds through the parameterised fixture.
 */
#include "platform/services/Mediation.h"
#include "platform/services/MediationEvent.h"
#include "platform/services/MediationSandbox.h"
#include "platform/services/NetworkInfo.h"

#include "platform/display/Stage.h"
#include "platform/services/SheetFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace platform::testing;
using E = MediationEvent;
using Strings = std::vector<std::string>;
using Failure = MediationSandbox::ShowFailure;

// Keeps the short names of what the extension reports, and the data of the last report.
class Heard : public Object {
public:
    // Cuts off the common prefix, 15 characters for "onRewardedVideo" and otherwise the 14 of
    // "onInterstitial", leaving names such as "AdOpened". Both kinds of ad thus share short names,
    // so a test must know which one it has shown.
    void hear(MediationEvent& e)
    {
        std::string_view t = e.type();
        names.emplace_back(t.substr(t.starts_with("onRewardedVideo") ? 15 : 14));
        data = e.data();
    }
    // Empties the list as it returns it, so each expectation covers only what came since the last
    // call. The data of the last report stays.
    Strings take() { return std::exchange(names, {}); }
    Strings names;
    std::string data;
};

TEST(Mediation, OnlyThePhonesHaveIt)
{
    for (DeviceKind kind : {DeviceKind::Android, DeviceKind::Ios}) {
        auto p = startPhone(kind);
        EXPECT_TRUE(Mediation::isSupported());
        // Repeated calls give the same object, which is why the fixture can hold it by reference.
        EXPECT_EQ(&Mediation::getInstance(), &Mediation::getInstance());
    }
    auto p = startPhone(DeviceKind::Desktop);
    EXPECT_FALSE(Mediation::isSupported());
    EXPECT_THROW((void)Mediation::getInstance(), std::logic_error);
}

// One run of a phone with its ad extension, listened to.
struct AdRun {
    explicit AdRun(DeviceKind kind, bool offline = false)
        : p(startPhone(kind, offline)), ads(Mediation::getInstance()), sandbox(ads.sandbox()), heard(make<Heard>())
    {
        for (std::string_view t :
             {E::REWARDED_VIDEO_AVAILABILITY_CHANGED, E::REWARDED_VIDEO_AD_OPENED, E::REWARDED_VIDEO_AD_SHOW_FAILED,
              E::REWARDED_VIDEO_AD_REWARDED, E::REWARDED_VIDEO_AD_CLOSED, E::INTERSTITIAL_AD_READY,
              E::INTERSTITIAL_AD_LOAD_FAILED, E::INTERSTITIAL_AD_SHOW_SUCCEEDED, E::INTERSTITIAL_AD_SHOW_FAILED,
              E::INTERSTITIAL_AD_OPENED, E::INTERSTITIAL_AD_CLOSED})
            ads.addEventListener(t, &heard.get(), &Heard::hear);
    }
    // Waits out one latency after starting, so the first availability report has already been
    // heard. Tests that do not care about it discard it with take().
    void start(const Strings& units = {"rewardedvideo", "interstitial"})
    {
        ads.init("0a1b2c3d", units);
        p->advance(sandbox.latency());
    }
    // Shows a video and waits for it to open.
    void open()
    {
        ads.showRewardedVideo("DefaultRewardedVideo");
        // This also drains the list, so anything left over from an earlier step fails here.
        // Callers must take() before they open a video.
        EXPECT_TRUE(heard->take().empty()) << "nothing answers inside the call";
        p->advance(sandbox.latency());
    }

    // The order matters, since members are initialised as declared: the extension can be reached
    // only while a phone is running, and the sandbox is reached through the extension. In
    // destruction the platform goes last.
    std::unique_ptr<Platform> p;
    Mediation& ads;
    MediationSandbox& sandbox;
    Ref<Heard> heard;
};

struct Ads : ::testing::TestWithParam<DeviceKind>, AdRun {
    Ads() : AdRun(GetParam()) {}
};

TEST_P(Ads, AVideoBecomesAvailableOnceStartedOnline)
{
    EXPECT_FALSE(ads.isRewardedVideoAvailable());
    start();
    EXPECT_TRUE(ads.isRewardedVideoAvailable());
    EXPECT_EQ(heard->take(), Strings{"AvailabilityChanged"});
    EXPECT_EQ(heard->data, "true");
    // A second start with another key and no units must change nothing.
    ads.init("ffffffff", {});
    EXPECT_EQ(ads.appKey(), "0a1b2c3d") << "only the first start counts";
}

TEST_P(Ads, AVideoWatchedToItsEndPaysAndThenCloses)
{
    start();
    heard->take();
    open();
    EXPECT_EQ(heard->take(), Strings{"AdOpened"});
    EXPECT_EQ(sandbox.sheetTitle(), "Test Video");
    EXPECT_EQ(sandbox.secondsLeft(), 5);
    EXPECT_NE(sandbox.sheetMessage().find("5 seconds left"), std::string::npos);
    // The countdown starts when the video opens, not when it is asked for: 5 seconds are left
    // after the latency, 3 after 2000 ms more, and 0 after another 3000 ms.
    p->advance(2000);
    EXPECT_NE(sandbox.sheetMessage().find("3 seconds left"), std::string::npos);
    keepShot(*p, "video");
    p->advance(3000);
    // The reward comes when the countdown ends, with the sheet still up. Closing is a separate
    // step that waits for the button.
    EXPECT_EQ(heard->take(), Strings{"AdRewarded"});
    EXPECT_EQ(sandbox.secondsLeft(), 0);
    tap(*p, find(p->systemStage(), "systemSheet.panel.Close"));
    EXPECT_EQ(heard->take(), Strings{"AdClosed"});
    EXPECT_FALSE(sandbox.sheetOpen());
    EXPECT_EQ(p->systemStage().numChildren(), 0u);
}

TEST_P(Ads, AVideoClosedEarlyPaysNothing)
{
    start();
    heard->take();
    open();
    // Stops one second short of the end. The long wait after the close shows that the countdown
    // does not run on unseen and pay later.
    p->advance(4000);
    sandbox.press("Close");
    p->advance(10000);
    EXPECT_EQ(heard->take(), (Strings{"AdOpened", "AdClosed"}));
}

TEST_P(Ads, ALateRewardArrivesAfterTheClose)
{
    start();
    heard->take();
    // Holds the reward back for 400 ms after the end of the video, so the sheet can be closed in
    // between. Game code therefore cannot rely on the reward coming before the close.
    sandbox.setRewardDelay(400);
    open();
    p->advance(MediationSandbox::VIDEO_MS);
    sandbox.press("Close");
    p->advance(400);
    EXPECT_EQ(heard->take(), (Strings{"AdOpened", "AdClosed", "AdRewarded"}));
}

TEST_P(Ads, AShowFailsWithItsReasonBeforeOrAfterOpening)
{
    start();
    heard->take();
    // A failure before opening is reported on the next turn, without the usual latency, and no
    // sheet ever appears.
    sandbox.failNextShow(Failure::BeforeOpening);
    ads.showRewardedVideo("DefaultRewardedVideo");
    p->advance(1);
    EXPECT_EQ(heard->take(), Strings{"AdShowFailed"});
    EXPECT_NE(heard->data.find("\"error_code\":520"), std::string::npos);
    EXPECT_FALSE(sandbox.sheetOpen());

    sandbox.failNextShow(Failure::AfterOpening);
    open();
    EXPECT_TRUE(sandbox.sheetOpen());
    p->advance(MediationSandbox::LATE_FAILURE_MS);
    EXPECT_EQ(heard->take(), (Strings{"AdOpened", "AdShowFailed"}));
    EXPECT_FALSE(sandbox.sheetOpen());
    // Lets a full video length go by, past the moment when an unfailed video would have paid.
    p->advance(MediationSandbox::VIDEO_MS);
    EXPECT_TRUE(heard->take().empty()) << "a failed video pays nothing";

    open();
    EXPECT_EQ(heard->take(), Strings{"AdOpened"}) << "the failure was for one show only";
}

TEST(MediationSandbox, NoVideoToShowFailsOnTheNextTurn)
{
    struct Case {
        std::string name;
        bool offline;
        std::function<void(AdRun&)> arrange;
    };
    const std::vector<Case> cases = {
        {"not started", false, [](AdRun&) {}},
        {"no video unit", false, [](AdRun& r) { r.start({"interstitial"}); }},
        {"no video available", false,
         [](AdRun& r) {
             // A change of availability also takes one latency to reach the extension, hence the
             // extra advance.
             r.start();
             r.sandbox.setVideoAvailable(false);
             r.p->advance(r.sandbox.latency());
         }},
        {"network lost", false,
         [](AdRun& r) {
             // No time passes between losing the network and showing the video, so the show has to
             // look at the connection itself and not rely on an earlier report.
             r.start();
             NetworkInfo::networkInfo().setConnected(false);
         }},
        {"started offline", true, [](AdRun& r) { r.start(); }},
    };
    for (DeviceKind kind : {DeviceKind::Android, DeviceKind::Ios})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(deviceKindName(kind)) + ", " + c.name);
            // A fresh phone for each row, because the rows differ in whether it starts offline and
            // whether the extension is started at all.
            AdRun run(kind, c.offline);
            c.arrange(run);
            run.heard->take();
            run.ads.showRewardedVideo("DefaultRewardedVideo");
            EXPECT_TRUE(run.heard->take().empty());
            run.p->advance(1);
            EXPECT_EQ(run.heard->take(), Strings{"AdShowFailed"});
            EXPECT_NE(run.heard->data.find("\"error_code\":509"), std::string::npos);
            EXPECT_FALSE(run.sandbox.sheetOpen());
        }
}

TEST_P(Ads, PausingHoldsTheCountdown)
{
    start();
    heard->take();
    open();
    p->advance(2000);
    // Two of the five seconds are used up before the pause. The 10 seconds spent paused take
    // nothing off, and the remaining 3000 ms after resuming earn the reward.
    ads.onPause();
    p->advance(10000);
    EXPECT_EQ(sandbox.secondsLeft(), 3);
    ads.onResume();
    p->advance(3000);
    EXPECT_EQ(heard->take(), (Strings{"AdOpened", "AdRewarded"}));
}

TEST_P(Ads, AnInterstitialLoadsShowsAndCloses)
{
    start();
    heard->take();
    EXPECT_FALSE(ads.isInterstitialReady());
    ads.showInterstitial();
    p->advance(1);
    EXPECT_EQ(heard->take(), Strings{"AdShowFailed"}) << "nothing loaded yet";

    // Applies to one load only: the same call made again right afterwards succeeds.
    sandbox.failNextLoad();
    ads.loadInterstitial();
    p->advance(sandbox.latency());
    EXPECT_EQ(heard->take(), Strings{"AdLoadFailed"});
    ads.loadInterstitial();
    p->advance(sandbox.latency());
    EXPECT_EQ(heard->take(), Strings{"AdReady"});
    EXPECT_TRUE(ads.isInterstitialReady());

    ads.showInterstitial("Menu");
    p->advance(sandbox.latency());
    // Opening is reported before the success of the show, both within one latency.
    EXPECT_EQ(heard->take(), (Strings{"AdOpened", "AdShowSucceeded"}));
    EXPECT_EQ(sandbox.sheetTitle(), "Test Ad");
    keepShot(*p, "interstitial");
    tap(*p, find(p->systemStage(), "systemSheet.panel.Close"));
    EXPECT_EQ(heard->take(), Strings{"AdClosed"});
    EXPECT_FALSE(ads.isInterstitialReady()) << "each ad shows once";
}

// Uses the device kind as the test name's suffix, so a failure tells which phone it happened on.
INSTANTIATE_TEST_SUITE_P(Phones, Ads, ::testing::Values(DeviceKind::Android, DeviceKind::Ios),
                         [](const auto& info) { return std::string(deviceKindName(info.param)); });

} // namespace
