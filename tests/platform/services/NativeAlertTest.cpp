/*
 * Checks the system alert on a headless phone: where it exists, how its buttons answer and how
 * several alerts share the screen. An alert is shown as a system sheet, and its callbacks run when
 * a button is tapped or pressed by name, never inside the showing call. Alerts shown while one is
 * open wait their turn, and closing the open one brings up the next.
 */
#include "platform/services/NativeAlert.h"

#include "platform/display/Stage.h"
#include "platform/services/SheetFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace platform::testing;

TEST(NativeAlert, OnlyThePhonesHaveIt)
{
    for (auto [kind, supported] : {std::pair{DeviceKind::Android, true}, std::pair{DeviceKind::Ios, true},
                                   std::pair{DeviceKind::Desktop, false}}) {
        SCOPED_TRACE(std::string(deviceKindName(kind)));
        auto p = startPhone(kind);
        EXPECT_EQ(NativeAlert::isSupported(), supported);
        if (!supported) {
            EXPECT_THROW((void)NativeAlert::nativeAlert(), std::logic_error);
        }
    }
}

struct AlertTest : ::testing::Test {
    std::unique_ptr<Platform> p = startPhone(DeviceKind::Ios);
    // Must follow the platform, because asking for the alert throws unless a phone is running.
    NativeAlert& alert = NativeAlert::nativeAlert();
    std::vector<std::string> calls;
    // The name is captured by value, as the callback runs long after this call has returned.
    std::function<void()> record(std::string name)
    {
        return [this, name] { calls.push_back(name); };
    }
};

TEST_F(AlertTest, EachButtonClosesTheAlertAndRunsOnlyItsOwnCallback)
{
    for (std::string button : {"OK", "Try Again"}) {
        SCOPED_TRACE(button);
        calls.clear();
        alert.showAlert("No Network Connection", "Must have an active network connection in order to watch ads", "OK",
                        record("OK"), "Try Again", record("Try Again"));
        EXPECT_TRUE(calls.empty()) << "nothing answers inside the call";
        ASSERT_TRUE(alert.alertOpen());
        EXPECT_EQ(alert.alertTitle(), "No Network Connection");
        // Taps through the screen, unlike press(), so the button's position and hit testing are
        // covered too. The button's label is also its object name, spaces included.
        tap(*p, find(p->systemStage(), "systemSheet.panel." + button));
        EXPECT_EQ(calls, std::vector<std::string>{button});
        EXPECT_FALSE(alert.alertOpen());
        EXPECT_EQ(p->systemStage().numChildren(), 0u);
    }
}

TEST_F(AlertTest, NoSecondButtonShowsOneButton)
{
    alert.showAlert("Purchase failed", "Failed to purchase product", "OK", record("OK"));
    auto& panel = static_cast<DisplayObjectContainer&>(find(p->systemStage(), "systemSheet.panel"));
    EXPECT_NE(panel.getChildByName("OK"), nullptr);
    // The second button left out of the call does not exist even under an empty name.
    EXPECT_THROW(alert.press(""), std::logic_error);
    keepShot(*p, "alert");
    alert.press("OK");
    EXPECT_EQ(calls, std::vector<std::string>{"OK"});
}

TEST_F(AlertTest, AlertsShownTogetherAnswerInTurnOnceEach)
{
    alert.showAlert("First", "", "OK", record("first"));
    alert.showAlert("Second", "", "OK", record("second"));
    // Counts only the alerts behind the open one: of two shown, one is waiting, and a single sheet
    // is on the stage.
    EXPECT_EQ(alert.waiting(), 1u);
    EXPECT_EQ(p->systemStage().numChildren(), 1u);
    alert.press("OK");
    EXPECT_EQ(alert.alertTitle(), "Second");
    alert.press("OK");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(alert.alertOpen());
    EXPECT_THROW(alert.press("OK"), std::logic_error);
}

TEST_F(AlertTest, ACallbackMayShowTheNextAlert)
{
    int shown = 0;
    // Each press raises the count and shows another alert while the count is below 3. The first
    // alert comes from outside, so presses one and two each bring up a successor and the third
    // leaves the screen empty.
    std::function<void()> again = [&] {
        if (++shown < 3)
            alert.showAlert("No Network Connection", "", "OK", {}, "Try Again", again);
    };
    alert.showAlert("No Network Connection", "", "OK", {}, "Try Again", again);
    alert.press("Try Again");
    alert.press("Try Again");
    EXPECT_TRUE(alert.alertOpen());
    alert.press("Try Again");
    EXPECT_EQ(shown, 3);
    EXPECT_FALSE(alert.alertOpen());
}

} // namespace
