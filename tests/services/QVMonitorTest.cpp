/*
 * Drives the connection monitor on simulated time and reads its last answer through isConnected.
 * On phones that answer comes from NetworkInfo, so flipping its flag and advancing the clock is
 * enough. On the desktop it comes from a probe that sends real requests to a loopback server, so
 * the server's status decides and the answer lags behind it.
 */
#include "services/QVMonitor.h"

#include "platform/services/NetworkInfo.h"
#include "platform/services/SheetFixture.h"
#include "platform/services/UrlMonitor.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

namespace {

using com::quorvane::utils::QVMonitor;
using platform::DeviceKind;
using platform::NetworkInfo;

TEST(QVMonitor, RefusesEverythingButInitBeforeInit)
{
    auto p = platform::testing::startPhone(DeviceKind::Android);
    EXPECT_FALSE(QVMonitor::initialized());
    // isConnected is held to the same rule as the two commands: before init it throws instead of
    // answering false.
    for (const auto& call : std::vector<std::function<void()>>{[] { QVMonitor::start(); }, [] { QVMonitor::stop(); },
                                                               [] { (void)QVMonitor::isConnected(); }}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "Service not initialized");
        }
    }
}

class PhoneMonitor : public ::testing::TestWithParam<DeviceKind> {};

TEST_P(PhoneMonitor, FollowsThePhonesOwnNetworkStateEverySecond)
{
    auto p = platform::testing::startPhone(GetParam());
    QVMonitor::init("https://www.example.com/");
    EXPECT_TRUE(QVMonitor::initialized());
    EXPECT_FALSE(QVMonitor::isConnected()) << "no check has run yet";
    // init only schedules the first check, so the clock has to move by one millisecond before
    // there is an answer.
    p->advance(1);
    EXPECT_TRUE(QVMonitor::isConnected());

    NetworkInfo::networkInfo().setConnected(false);
    // The clock now reads 999 ms, one short of the second check, and the next single millisecond
    // brings it to 1000.
    p->advance(998);
    EXPECT_TRUE(QVMonitor::isConnected()) << "the next check is a second after the start";
    p->advance(1);
    EXPECT_FALSE(QVMonitor::isConnected());

    QVMonitor::stop();
    NetworkInfo::networkInfo().setConnected(true);
    // Five seconds would hold several checks if the monitor were still running, so an unchanged
    // false shows that it has stopped.
    p->advance(5000);
    EXPECT_FALSE(QVMonitor::isConnected()) << "a stopped monitor keeps its last answer";
    QVMonitor::start();
    p->advance(1);
    EXPECT_TRUE(QVMonitor::isConnected());
}

TEST_P(PhoneMonitor, AnOfflinePhoneIsNotConnected)
{
    platform::Platform p(platform::testing::sheetOptions(GetParam(), true), platform::Platform::Screen::Headless);
    QVMonitor::init("https://www.example.com/");
    // Long enough for several checks, so the false below is an answer and not merely the state
    // before the first one.
    p.advance(3000);
    EXPECT_FALSE(QVMonitor::isConnected());
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneMonitor, ::testing::Values(DeviceKind::Android, DeviceKind::Ios),
                         [](const auto& info) { return std::string(platform::deviceKindName(info.param)); });

struct DesktopMonitor : ::testing::Test {
    // Declared before the platform, so it is destroyed after it and is still there while the
    // platform shuts down.
    testsupport::LoopbackHttpServer server;
    std::unique_ptr<platform::Platform> p = platform::testing::startPhone(DeviceKind::Desktop);

    // Moves time on in steps, letting each probe's answer arrive before going further.
    void advance(double ms)
    {
        // Time moves in whole steps of 100 ms, so a length in between is rounded up: advance(250)
        // moves 300.
        for (double t = 0; t < ms; t += 100) {
            p->advance(100);
            p->loop().waitForWorkers();
        }
    }
};

TEST_F(DesktopMonitor, AsksTheProbeWhichTrailsTheNetwork)
{
    server.route("/up", {.status = 200});
    QVMonitor::init(server.url("/up"));
    QVMonitor::init(server.url("/other"));
    EXPECT_FALSE(QVMonitor::isConnected());
    advance(1000);
    EXPECT_TRUE(QVMonitor::isConnected());
    EXPECT_EQ(server.hits("/other"), 0) << "a second init keeps the first address";

    server.route("/up", {.status = 500});
    advance(6000);
    EXPECT_FALSE(QVMonitor::isConnected());
    server.route("/up", {.status = 200});
    advance(6100);
    EXPECT_TRUE(QVMonitor::isConnected()) << "back within one probe and one status interval";

    // Stopping the monitor leaves the probe polling.
    QVMonitor::stop();
    // Counted after stop, so the two further requests expected within ten seconds can come only
    // from a probe that is still polling.
    const int before = server.hits("/up");
    advance(10000);
    EXPECT_GE(server.hits("/up"), before + 2);
}

TEST_F(DesktopMonitor, AnUnreachableProbeIsNotConnected)
{
    // The temporary server is destroyed at the end of this statement, which leaves an address
    // whose server is gone.
    std::string nobody = std::make_unique<testsupport::LoopbackHttpServer>()->url("/gone");
    QVMonitor::init(nobody);
    advance(7000);
    EXPECT_FALSE(QVMonitor::isConnected());
}

} // namespace
