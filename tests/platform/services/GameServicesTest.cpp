/*
 * Checks sign-in, achievements and availability of the phones' game services against
 * GameServicesSandbox, which plays the service and its screens. Initialising comes first and is
 * answered by an event; only then is there a service object to sign in with, and achievements are
 * recorded only for a signed-in player. Most cases run once as Android and once as iOS, and read
 * the answers from a recorder after advancing the clock.
 */
#include "platform/services/GameServices.h"
#include "platform/display/Stage.h"
#include "platform/services/GameServicesEvent.h"
#include "platform/services/GameServicesSandbox.h"
#include "platform/services/GameServicesService.h"
#include "platform/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;

// A phone whose game service has been started and has answered.
struct StartedService {
    explicit StartedService(DeviceKind kind) : phone(kind) { begin(); }
    // Initialises the service for the phone's current run, and is called again after a restart.
    // The recorder is emptied first so that events of an earlier run cannot spoil the check below.
    void begin()
    {
        recorder->take();
        GameServices& extension = GameServices::instance();
        recorder->listen(extension, {GameServicesEvent::INITIALISED});
        extension.initialiseService({std::string(id()), "production"});
        // The service object does not exist until the answer has come, so it can be fetched and
        // listened to only after the clock has advanced.
        EXPECT_EQ(extension.service(), nullptr);
        phone.advance(1000);
        EXPECT_EQ(recorder->take(), Strings{"initialised"});
        service = extension.service();
        recorder->listen(*service, {GameServicesEvent::SIGNIN_SUCCESS, GameServicesEvent::SIGNIN_FAILED,
                                    GameServicesEvent::SIGNOUT_SUCCESS});
        recorder->listen(service->achievements(), {GameServicesEvent::ACHIEVEMENTS_UI_CLOSED});
    }
    // Each kind of phone supports only its own service, so the id has to follow the device.
    [[nodiscard]] std::string_view id() const
    {
        return phone.platform->device().kind() == DeviceKind::Ios ? GameServices::GAME_CENTER
                                                                  : GameServices::GOOGLE_PLAY_GAME_SERVICES;
    }
    // Signs in with the screen shown: 100 ms for it to open, the player's choice, then time for
    // the answer.
    void signIn(std::string_view press)
    {
        service->signIn(false);
        phone.advance(100);
        GameServicesSandbox::current().press(press);
        phone.advance(1000);
    }

    Phone phone;
    RefPtr<GameServicesService> service;
    Ref<Recorder> recorder = make<Recorder>();
};

class GameServicesOnPhones : public ::testing::TestWithParam<DeviceKind> {};

TEST_P(GameServicesOnPhones, OfferTheirOwnServiceOnly)
{
    Phone phone(GetParam());
    ASSERT_TRUE(GameServices::isSupported());
    GameServices& extension = GameServices::instance();
    bool ios = GetParam() == DeviceKind::Ios;
    EXPECT_EQ(extension.googlePlayServicesAvailability(), GameServices::SUCCESS);
    EXPECT_EQ(extension.isServiceSupported(GameServices::GOOGLE_PLAY_GAME_SERVICES), !ios);
    EXPECT_EQ(extension.isServiceSupported(GameServices::GAME_CENTER), ios);
}

TEST_P(GameServicesOnPhones, SignInAnswersThePlayersChoice)
{
    StartedService s(GetParam());
    s.signIn("Cancel");
    EXPECT_EQ(s.recorder->take(), Strings{"signin:failed"});
    EXPECT_FALSE(s.service->isSignedIn());

    // A silent sign-in succeeds only when an account is already signed in. After the cancel there
    // is none, so it fails without asking the player.
    s.service->signIn(true);
    s.phone.advance(1000);
    EXPECT_FALSE(GameServicesSandbox::current().sheetOpen()) << "a silent sign-in showed its screen";
    EXPECT_EQ(s.recorder->take(), Strings{"signin:failed"});

    s.signIn("Sign in");
    EXPECT_EQ(s.recorder->take(), Strings{"signin:success"});
    EXPECT_TRUE(s.service->isSignedIn());

    // A refused sign-out is reported as signin:failed, the same event as a failed sign-in, and the
    // player stays signed in.
    GameServicesSandbox::current().refuseNext(GameServicesSandbox::Request::SignOut);
    s.service->signOut();
    s.phone.advance(1000);
    EXPECT_EQ(s.recorder->take(), Strings{"signin:failed"});
    EXPECT_TRUE(s.service->isSignedIn());
    s.service->signOut();
    // The refusal was used up by the first try. This sign-out is accepted, but it too is answered
    // only after time has passed.
    EXPECT_TRUE(s.recorder->heard.empty());
    s.phone.advance(1000);
    EXPECT_EQ(s.recorder->take(), Strings{"signout:success"});
    EXPECT_FALSE(s.service->isSignedIn());
}

TEST_P(GameServicesOnPhones, TheAccountOutlivesTheRun)
{
    StartedService s(GetParam());
    // A first launch signs in before the game has saved anything: its storage folder is not there yet.
    std::filesystem::remove_all(s.phone.dir);
    s.signIn("Sign in");
    s.service->achievements().unlock("rq.example.achv.02");
    // The service held so far belongs to the run that ends here; begin() fetches the new one. The
    // player must then be signed in without any call to signIn().
    s.phone.start(GetParam());
    s.begin();
    EXPECT_TRUE(s.service->isSignedIn());
    EXPECT_EQ(GameServicesSandbox::current().unlocked(), Strings{"rq.example.achv.02"});
    s.service->signIn(true);
    s.phone.advance(1000);
    EXPECT_EQ(s.recorder->take(), Strings{"signin:success"});
}

TEST_P(GameServicesOnPhones, AchievementsNeedAPlayerAndShowUntilClosed)
{
    StartedService s(GetParam());
    GameServicesAchievements& achievements = s.service->achievements();
    achievements.unlock("rq.example.achv.00");
    // Without a signed-in player the unlock is not recorded.
    EXPECT_TRUE(GameServicesSandbox::current().unlocked().empty());
    s.signIn("Sign in");
    achievements.unlock("rq.example.achv.00");
    achievements.unlock("rq.example.achv.00");
    achievements.unlock("rq.example.achv.01");
    // Three calls give two entries, because unlocking the same achievement again adds nothing.
    EXPECT_EQ(GameServicesSandbox::current().unlocked(), (Strings{"rq.example.achv.00", "rq.example.achv.01"}));

    // Drops the sign-in answer, so that silence while the screen is open can be checked.
    s.recorder->take();
    achievements.show();
    s.phone.advance(1000);
    EXPECT_TRUE(GameServicesSandbox::current().sheetOpen());
    // The screen stays up for a full second without an event; the closing event comes only when
    // the player closes it.
    EXPECT_TRUE(s.recorder->heard.empty());
    GameServicesSandbox::current().press("Close");
    s.phone.advance(100);
    EXPECT_EQ(s.recorder->take(), Strings{"achievements:ui:closed"});
    EXPECT_EQ(s.phone.platform->systemStage().numChildren(), 0);
}

// The device's name becomes the test's suffix, so a failure shows which phone it happened on.
INSTANTIATE_TEST_SUITE_P(Phones, GameServicesOnPhones, ::testing::Values(DeviceKind::Android, DeviceKind::Ios),
                         [](const auto& info) { return std::string(deviceKindName(info.param)); });

TEST(GameServices, AMissingServiceLayerShowsItsDialogOnAndroidOnly)
{
    Phone phone(DeviceKind::Android);
    GameServicesSandbox::current().setAvailability(GameServices::SERVICE_VERSION_UPDATE_REQUIRED);
    GameServices& extension = GameServices::instance();
    int code = extension.googlePlayServicesAvailability();
    EXPECT_EQ(code, GameServices::SERVICE_VERSION_UPDATE_REQUIRED);
    EXPECT_TRUE(extension.isUserRecoverableError(code));
    // Not every error can be put right by the player, so the answer depends on the code passed in.
    EXPECT_FALSE(extension.isUserRecoverableError(GameServices::SERVICE_INVALID));
    extension.showErrorDialog(code);
    EXPECT_TRUE(GameServicesSandbox::current().sheetOpen());
    GameServicesSandbox::current().press("OK");
    EXPECT_FALSE(GameServicesSandbox::current().sheetOpen());

    phone.start(DeviceKind::Ios);
    GameServicesSandbox::current().setAvailability(GameServices::SERVICE_MISSING);
    // The availability set in the sandbox does not matter on iOS, where the check reports success
    // even with the layer missing.
    EXPECT_EQ(GameServices::instance().googlePlayServicesAvailability(), GameServices::SUCCESS);
}

TEST(GameServices, NoneExistOnTheDesktop)
{
    Phone phone(DeviceKind::Desktop);
    EXPECT_FALSE(GameServices::isSupported());
    // Where there is no game service, instance() throws instead of returning something empty, so
    // isSupported() has to be asked first.
    EXPECT_THROW((void)GameServices::instance(), std::logic_error);
}

} // namespace
} // namespace platform::testing
