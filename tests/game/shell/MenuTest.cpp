// The main menu's game-services sign-in on a simulated phone: silent at the first menu of a
// run, interactive on the first launch or when asked, and the achievements once signed in.

#include "ShellLaunch.h"

#include "engine/support/TraceCapture.h"
#include "engine/utils/SaveSystem.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/MovieClip.h"
#include "platform/services/GameServicesSandbox.h"

#include <gtest/gtest.h>

using platform::GameServicesSandbox;
using shelltest::Launch;

namespace {

/// Long enough for the service to start and answer a silent sign-in.
constexpr double SERVICE_MS = 1500;

// Each test owns one set of folders, so every Launch made over `files` shares its storage and a
// later one finds what an earlier one saved. The two helpers read the menu off the screen: the
// sign-in button shows frame 2 when signed in and frame 1 when not, and the start button takes no
// mouse while the menu waits for an answer.
struct ShellMenu : ::testing::Test {
    shelltest::ShellAssets files;

    // The button must be on screen when this is called, because `shown` gives null for a missing
    // name and the result is dereferenced at once.
    static unsigned buttonFrame(Launch& s)
    {
        return dynamic_cast<platform::MovieClip&>(*s.shown("gameservicebtn")).currentFrame();
    }
    static bool playable(Launch& s)
    {
        return dynamic_cast<platform::InteractiveObject&>(*s.shown("startbtn")).mouseEnabled();
    }
    /// The first launch: the interactive sign-in opens by itself and gets this answer.
    void firstLaunch(const char* press)
    {
        // The run is local to this function, so it has ended and left its save in `files` before
        // the calling test starts its own Launch.
        Launch s(files, platform::DeviceKind::Android);
        s.awaitMenu();
        s.p.advance(SERVICE_MS);
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // line.
        ASSERT_TRUE(GameServicesSandbox::current().sheetOpen()) << "the silent sign-in failed";
        EXPECT_FALSE(playable(s)) << "the menu waits for the answer";
        GameServicesSandbox::current().press(press);
        s.p.advance(SERVICE_MS);
    }
};

} // namespace

TEST_F(ShellMenu, TheFirstLaunchAsksToSignInOnceWhateverTheAnswer)
{
    struct Case {
        const char* press;
        unsigned frame;
    };
    for (Case c : {Case{"Sign in", 2}, Case{"Cancel", 1}}) {
        SCOPED_TRACE(c.press);
        // New folders for each answer: over the shared ones the second case would load the first
        // one's save and no longer be a first launch.
        shelltest::ShellAssets fresh;
        Launch s(fresh, platform::DeviceKind::Android);
        s.awaitMenu();
        s.p.advance(SERVICE_MS);
        ASSERT_TRUE(GameServicesSandbox::current().sheetOpen()) << "the silent sign-in failed";
        EXPECT_FALSE(playable(s));
        GameServicesSandbox::current().press(c.press);
        s.p.advance(SERVICE_MS);
        EXPECT_EQ(buttonFrame(s), c.frame);
        EXPECT_TRUE(playable(s));
        EXPECT_FALSE(s.registry().firstLoad);
        platform::Value saved = com::quorvane::utils::SaveSystem::getSave();
        ASSERT_TRUE(saved.isRecord()) << "the answer is saved at once";
        // The save is keyed by the name of the class from Registry::saveClass, which must
        // therefore stay the same as this text.
        const platform::Value* record = saved.asRecord().find("Runequay::ENUM");
        ASSERT_TRUE(record && record->isRecord());
        EXPECT_FALSE(record->asRecord().find("_firstLoad")->truthy());
        // The registry itself still stands at level 0 here. saveFromMenu raises it to 1 just for
        // the save, and loading takes the one off again.
        EXPECT_EQ(record->asRecord().find("_currentLevel")->asNumber(), 1) << "the level to resume";
    }
}

// The cancelled first launch leaves a save with `_firstLoad` false, and that alone keeps the sheet
// shut in the second run. The button then has to open it, since a tap is an explicit request.
TEST_F(ShellMenu, ALaterLaunchSignsInInteractivelyOnlyWhenAsked)
{
    firstLaunch("Cancel");
    Launch s(files, platform::DeviceKind::Android);
    s.awaitMenu();
    s.p.advance(SERVICE_MS);
    EXPECT_FALSE(GameServicesSandbox::current().sheetOpen()) << "a failed silent sign-in is the end of it";
    EXPECT_EQ(buttonFrame(s), 1u);
    EXPECT_TRUE(playable(s));

    s.tapShown("gameservicebtn");
    // The wait covers the silent attempt and its failure, after which the sheet opens.
    s.p.advance(SERVICE_MS);
    ASSERT_TRUE(GameServicesSandbox::current().sheetOpen()) << "the button tries silently, then asks";
    GameServicesSandbox::current().press("Sign in");
    s.p.advance(SERVICE_MS);
    EXPECT_EQ(buttonFrame(s), 2u);
    EXPECT_TRUE(playable(s));
}

TEST_F(ShellMenu, SignedInTheButtonShowsTheAchievementsAndTheMenuWaitsForThem)
{
    for (bool supported : {true, false}) {
        SCOPED_TRACE(supported ? "shown" : "not offered");
        Launch s(files, platform::DeviceKind::Android);
        // This has to come after the Launch, which creates the run, and before awaitMenu, because
        // the silent sign-in starts with the menu and must already find the player signed in.
        GameServicesSandbox::current().setSignedIn(true);
        GameServicesSandbox::current().setAchievementsSupported(supported);
        s.awaitMenu();
        s.p.advance(SERVICE_MS);
        EXPECT_EQ(buttonFrame(s), 2u) << "the silent sign-in succeeded";
        EXPECT_FALSE(GameServicesSandbox::current().sheetOpen());

        s.tapShown("gameservicebtn");
        // A short wait is enough, as no sign-in comes before the achievements.
        s.p.advance(100);
        EXPECT_EQ(GameServicesSandbox::current().sheetOpen(), supported);
        EXPECT_EQ(playable(s), !supported) << "without a screen to wait for, the menu stays usable";
        if (supported) {
            GameServicesSandbox::current().press("Close");
            s.p.advance(100);
            EXPECT_TRUE(playable(s));
        }
    }
}

// The cancelled first launch rules out the interactive sign-in, so the trace count shows the
// silent attempts alone. The count is taken before the game and again after it: staying at 1
// proves that the second menu of the same run made no attempt, while frame 1 proves that it still
// drew the button's state.
TEST_F(ShellMenu, ReturningFromAGameTriesNoSignInAndShowsTheState)
{
    firstLaunch("Cancel");
    Launch s(files, platform::DeviceKind::Android);
    enginetest::TraceCapture traces; // the run's start resets the trace sink
    s.awaitMenu();
    s.p.advance(SERVICE_MS);
    EXPECT_EQ(traces.count("Try silent login"), 1);
    s.play();
    s.back();
    s.back();
    s.p.advance(SERVICE_MS);
    // Checks that the two back presses really led to a menu before its button is looked up.
    ASSERT_NE(s.menu(), nullptr);
    EXPECT_EQ(traces.count("Try silent login"), 1) << "one silent sign-in a run";
    EXPECT_EQ(buttonFrame(s), 1u) << "the button shows the state";
}
