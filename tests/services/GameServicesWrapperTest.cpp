/*
 * Exercises the static GameServicesWrapper on a simulated phone and checks which events it sends,
 * and when. A Service pairs the phone with a Heard listener: a test makes a request, moves the
 * clock with advance, answers a sheet through GameServicesSandbox, then compares the names it
 * takes from the listener. Time passes through advance, so a check made before it shows what was
 * answered inside the call. Wrapper and sandbox are reached through static calls, so a test builds
 * its Service first.
 */
#include "services/GameServicesWrapper.h"
#include "platform/display/Stage.h"
#include "platform/services/GameServices.h"
#include "platform/services/GameServicesSandbox.h"
#include "platform/services/ServicesFixture.h"

#include "engine/support/TraceCapture.h"

#include <gtest/gtest.h>

namespace {

using platform::DeviceKind;
using platform::GameServices;
using platform::GameServicesSandbox;
using Runequay::GameServicesWrapper;
using Strings = std::vector<std::string>;

// The services layer passes the game's ids through unread, so any ids of the right form do.
const Strings ACHIEVEMENTS = {"rq.test.achv.00", "rq.test.achv.01"};
const std::string& ACHIEVEMENT = ACHIEVEMENTS[0];

class Heard : public platform::Object {
public:
    void hear(platform::Event& e) { types.push_back(e.type()); }
    void listen()
    {
        for (std::string_view t :
             {"initialised", "signin:success", "signin:failed", "signout:success", "achievements:ui:closed"})
            GameServicesWrapper::addEventListener(t, this, &Heard::hear);
    }
    Strings take() { return std::exchange(types, {}); }
    Strings types;
};

struct Service {
    explicit Service(DeviceKind kind) : phone(kind) {}
    // Listening is what sets the service going, and the second that follows covers the default
    // latency. On a phone with a working service "initialised" then stays in the list, so a test
    // that compares events later must take() first.
    void start()
    {
        heard->listen();
        phone.advance(1000);
    }
    // The first 100 ms let the sheet open, since the press needs a button to act on. An empty
    // press skips that step, as for a silent or refused sign-in. The last second lets the answer
    // arrive.
    void signIn(bool silently, std::string_view press = {})
    {
        GameServicesWrapper::signIn(silently);
        phone.advance(100);
        if (!press.empty())
            GameServicesSandbox::current().press(press);
        phone.advance(1000);
    }

    platform::testing::Phone phone;
    platform::Ref<Heard> heard = platform::make<Heard>();
};

class WrapperOnPhones : public ::testing::TestWithParam<DeviceKind> {};

TEST_P(WrapperOnPhones, AListenerStartsTheServiceWhichBecomesReadyLater)
{
    Service s(GetParam());
    s.heard->listen();
    EXPECT_TRUE(GameServicesWrapper::available());
    EXPECT_FALSE(GameServicesWrapper::initialized());
    EXPECT_EQ(GameServicesWrapper::serviceType(),
              GetParam() == DeviceKind::Ios ? GameServices::GAME_CENTER : GameServices::GOOGLE_PLAY_GAME_SERVICES);
    s.phone.advance(1000);
    EXPECT_EQ(s.heard->take(), Strings{"initialised"});
    EXPECT_TRUE(GameServicesWrapper::initialized());
    EXPECT_FALSE(GameServicesWrapper::isSignedIn());
    // The service is already running, so this must not send a second "initialised".
    GameServicesWrapper::init();
    s.phone.advance(1000);
    EXPECT_TRUE(s.heard->types.empty());
}

TEST_P(WrapperOnPhones, SignInFollowsThePlayer)
{
    // A silent sign-in with no earlier one fails without a press, and a refusal by the service
    // reads the same as Cancel: "signin:failed".
    struct Case {
        bool silently;
        std::string_view press;
        bool refuse;
        std::string_view answer;
        bool signedIn;
    } cases[] = {
        {false, "Sign in", false, "signin:success", true},
        {false, "Cancel", false, "signin:failed", false},
        {true, "", false, "signin:failed", false},
        {false, "", true, "signin:failed", false},
    };
    for (const Case& c : cases) {
        Service s(GetParam());
        s.start();
        s.heard->take();
        if (c.refuse)
            GameServicesSandbox::current().refuseNext(GameServicesSandbox::Request::SignIn);
        s.signIn(c.silently, c.press);
        EXPECT_EQ(s.heard->take(), Strings{std::string(c.answer)}) << c.press;
        EXPECT_EQ(GameServicesWrapper::isSignedIn(), c.signedIn);
        EXPECT_FALSE(GameServicesSandbox::current().sheetOpen());
    }
}

TEST_P(WrapperOnPhones, ASlowServiceAnswersWhenItIsReady)
{
    Service s(GetParam());
    // Set before listen(), because listening starts the service. It is ready at 5000 ms: not yet
    // at 4900, done by 5100. The silent sign-in asked for at 5100 is then due at 10100, between
    // the checks at 10000 and 10200.
    GameServicesSandbox::current().setLatency(5000);
    s.heard->listen();
    s.phone.advance(4900);
    EXPECT_FALSE(GameServicesWrapper::initialized());
    s.phone.advance(200);
    EXPECT_EQ(s.heard->take(), Strings{"initialised"});
    GameServicesWrapper::signIn(true);
    s.phone.advance(4900);
    EXPECT_TRUE(s.heard->types.empty());
    s.phone.advance(200);
    EXPECT_EQ(s.heard->take(), Strings{"signin:failed"});
}

TEST_P(WrapperOnPhones, AFailedSignOutLeavesThePlayerSignedIn)
{
    Service s(GetParam());
    s.start();
    s.signIn(false, "Sign in");
    s.heard->take();
    GameServicesSandbox::current().refuseNext(GameServicesSandbox::Request::SignOut);
    GameServicesWrapper::signOut();
    s.phone.advance(1000);
    // A refused sign-out arrives under the sign-in failure's name, so a listener has to ask
    // isSignedIn to learn that the player is still signed in.
    EXPECT_EQ(s.heard->take(), Strings{"signin:failed"});
    EXPECT_TRUE(GameServicesWrapper::isSignedIn());
    GameServicesWrapper::signOut();
    EXPECT_TRUE(s.heard->types.empty());
    s.phone.advance(1000);
    EXPECT_EQ(s.heard->take(), Strings{"signout:success"});
    EXPECT_FALSE(GameServicesWrapper::isSignedIn());
}

TEST_P(WrapperOnPhones, APlayerSignedInBeforeIsSignedInWhenReady)
{
    Service s(GetParam());
    s.start();
    s.signIn(false, "Sign in");
    for (const std::string& id : ACHIEVEMENTS)
        GameServicesWrapper::achievementUnlock(id);
    // Begins another run on the same phone. The sign-in and the unlocks must outlive the first
    // run, while the listener has to be added again, which start() does.
    s.phone.start(GetParam());
    s.start();
    EXPECT_TRUE(GameServicesWrapper::isSignedIn());
    EXPECT_EQ(GameServicesSandbox::current().unlocked(), ACHIEVEMENTS);
}

TEST_P(WrapperOnPhones, RequestsBeforeReadyFailLaterOrDoNothing)
{
    Service s(GetParam());
    s.heard->listen();
    s.heard->take();
    GameServicesWrapper::signIn(false);
    GameServicesWrapper::signOut();
    GameServicesWrapper::achievementUnlock(ACHIEVEMENT);
    GameServicesWrapper::displayAchievements();
    EXPECT_TRUE(s.heard->types.empty()) << "answered inside the call";
    s.phone.advance(10);
    // One failure is for signIn and one for signOut; the two achievement calls add none. The extra
    // parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(s.heard->take(), (Strings{"signin:failed", "signin:failed"}));
    s.phone.advance(1000);
    EXPECT_EQ(s.heard->take(), Strings{"initialised"});
    // The early displayAchievements was dropped, not kept until the service became ready.
    EXPECT_FALSE(GameServicesSandbox::current().sheetOpen());
}

TEST_P(WrapperOnPhones, TheAchievementsScreenAnswersWhenClosed)
{
    Service s(GetParam());
    s.start();
    s.signIn(false, "Sign in");
    GameServicesWrapper::achievementUnlock(ACHIEVEMENT);
    s.heard->take();
    GameServicesWrapper::displayAchievements();
    s.phone.advance(1000);
    ASSERT_TRUE(GameServicesSandbox::current().sheetOpen());
    EXPECT_EQ(GameServicesSandbox::current().sheetTitle(), "Achievements");
    EXPECT_TRUE(s.heard->types.empty());
    GameServicesSandbox::current().press("Close");
    s.phone.advance(100);
    EXPECT_EQ(s.heard->take(), Strings{"achievements:ui:closed"});
}

TEST_P(WrapperOnPhones, AServiceWithoutAchievementsIgnoresThem)
{
    Service s(GetParam());
    // Set before start(), so the service comes up without achievements. The two requests below
    // must then end silently: no sheet, no event, no unlock.
    GameServicesSandbox::current().setAchievementsSupported(false);
    s.start();
    s.signIn(false, "Sign in");
    s.heard->take();
    GameServicesWrapper::achievementUnlock(ACHIEVEMENT);
    GameServicesWrapper::displayAchievements();
    s.phone.advance(1000);
    EXPECT_FALSE(GameServicesSandbox::current().sheetOpen());
    EXPECT_TRUE(s.heard->types.empty());
    EXPECT_TRUE(GameServicesSandbox::current().unlocked().empty());
}

INSTANTIATE_TEST_SUITE_P(Phones, WrapperOnPhones, ::testing::Values(DeviceKind::Android, DeviceKind::Ios),
                         [](const auto& info) { return std::string(platform::deviceKindName(info.param)); });

TEST(GameServicesWrapper, AServiceLayerThatNeedsFixingStaysUnavailableForTheRun)
{
    // Outlives both passes, so the count of 1 at the end is the total for the two codes together.
    enginetest::TraceCapture traces;
    for (int code : {GameServices::SERVICE_VERSION_UPDATE_REQUIRED, GameServices::SERVICE_INVALID}) {
        Service s(DeviceKind::Android);
        GameServicesSandbox::current().setAvailability(code);
        s.start();
        EXPECT_FALSE(GameServicesWrapper::available());
        // A required update opens a sheet that is answered with OK; an invalid service opens none,
        // so there is nothing to press.
        bool recoverable = code != GameServices::SERVICE_INVALID;
        EXPECT_EQ(GameServicesSandbox::current().sheetOpen(), recoverable);
        if (recoverable)
            GameServicesSandbox::current().press("OK");
        // The verdict holds for the run: even with the sandbox now reporting SUCCESS, a fresh
        // init() must not bring the service up.
        GameServicesSandbox::current().setAvailability(GameServices::SUCCESS);
        GameServicesWrapper::init();
        s.phone.advance(1000);
        EXPECT_FALSE(GameServicesWrapper::available());
        EXPECT_TRUE(s.heard->types.empty());
    }
    EXPECT_EQ(traces.count("Warning: Google Play Services aren't available on this device"), 1);
}

TEST(GameServicesWrapper, TheDesktopHasNoService)
{
    Service s(DeviceKind::Desktop);
    s.start();
    EXPECT_FALSE(GameServicesWrapper::available());
    EXPECT_FALSE(GameServicesWrapper::initialized());
    EXPECT_EQ(GameServicesWrapper::serviceType(), "");
    GameServicesWrapper::displayAchievements();
    // A sign-in is answered even where there is no service, so a caller waiting for success or
    // failure is not left hanging.
    GameServicesWrapper::signIn(true);
    s.phone.advance(100);
    EXPECT_EQ(s.heard->take(), Strings{"signin:failed"});
    EXPECT_EQ(s.phone.platform->systemStage().numChildren(), 0);
}

} // namespace
