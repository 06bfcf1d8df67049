/*
 * Shows an alert on each kind of device and checks which callback answers it. On the desktop
 * showAlert returns false and leaves the system stage empty, while on a phone it returns true at
 * once and a callback waits for its button. The result is read back from the sheet on the system
 * stage or from the NativeAlert singleton.
 */
#include "services/QVAlert.h"

#include "platform/display/Stage.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/SheetFixture.h"

#include <gtest/gtest.h>

namespace {

using com::quorvane::utils::QVAlert;
using platform::DeviceKind;

TEST(QVAlert, ShowsNothingAndCallsNothingOnTheDesktop)
{
    auto p = platform::testing::startPhone(DeviceKind::Desktop);
    int calls = 0;
    EXPECT_FALSE(QVAlert::showAlert(
        "Ad failure", "Failed to fetch ad", "OK", [&] { ++calls; }, "Try Again", [&] { ++calls; }));
    p->advance(1000);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(p->systemStage().numChildren(), 0u);
}

TEST(QVAlert, OnAPhoneThePressedButtonAnswersOnce)
{
    for (DeviceKind kind : {DeviceKind::Android, DeviceKind::Ios})
        for (bool second : {false, true}) {
            SCOPED_TRACE(std::string(platform::deviceKindName(kind)) + (second ? ", Try Again" : ", OK"));
            auto p = platform::testing::startPhone(kind);
            std::vector<std::string> calls;
            EXPECT_TRUE(QVAlert::showAlert(
                "Ad failure", "Failed to fetch ad", "OK", [&] { calls.push_back("OK"); }, "Try Again",
                [&] { calls.push_back("Try Again"); }));
            // The alert does not block: showAlert has already returned, and neither callback may
            // run before a tap.
            EXPECT_TRUE(calls.empty());
            const std::string button = second ? "Try Again" : "OK";
            platform::testing::tap(*p, platform::testing::find(p->systemStage(), "systemSheet.panel." + button));
            p->advance(1000);
            // Comparing the whole list catches a second call as well as the wrong button.
            EXPECT_EQ(calls, std::vector<std::string>{button});
        }
}

TEST(QVAlert, WithoutASecondButtonThereIsOne)
{
    auto p = platform::testing::startPhone(DeviceKind::Android);
    EXPECT_TRUE(QVAlert::showAlert("Purchase failed", "Failed to purchase product"));
    auto& panel =
        static_cast<platform::DisplayObjectContainer&>(platform::testing::find(p->systemStage(), "systemSheet.panel"));
    EXPECT_NE(panel.getChildByName("OK"), nullptr);
    EXPECT_EQ(panel.getChildByName("Try Again"), nullptr);
    // No callback was given for this button, and pressing it must still close the alert.
    platform::NativeAlert::nativeAlert().press("OK");
    EXPECT_FALSE(platform::NativeAlert::nativeAlert().alertOpen());
}

} // namespace
