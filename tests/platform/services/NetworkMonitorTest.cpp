/*
 * Covers the simulated connection state of a phone, the polling schedule common to all monitors,
 * and the monitor that probes an address over HTTP. The schedule is tested with a subclass that
 * only counts, so no network is involved; the probe runs against a loopback server whose route is
 * swapped to imitate an outage. Checks fall due as the test advances the platform's clock, but
 * HTTP answers come from workers in real time, so the probe tests must also wait for those.
 */
#include "platform/services/NetworkInfo.h"
#include "platform/services/ServiceMonitor.h"
#include "platform/services/UrlMonitor.h"

#include "platform/services/SheetFixture.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace platform::testing;

TEST(NetworkInfo, PhonesAreOnlineUnlessStartedOffline)
{
    struct Case {
        DeviceKind kind;
        bool offline;
        bool connected;
    };
    for (Case c : {Case{DeviceKind::Android, false, true}, Case{DeviceKind::Ios, false, true},
                   Case{DeviceKind::Android, true, false}, Case{DeviceKind::Ios, true, false}}) {
        SCOPED_TRACE(std::string(deviceKindName(c.kind)) + (c.offline ? " offline" : " online"));
        auto p = startPhone(c.kind, c.offline);
        ASSERT_TRUE(NetworkInfo::isSupported());
        EXPECT_EQ(NetworkInfo::networkInfo().isConnected(), c.connected);
        // Flips the state while running, so both directions are covered: online phones go offline
        // and offline ones come online.
        NetworkInfo::networkInfo().setConnected(!c.connected);
        EXPECT_EQ(NetworkInfo::networkInfo().isConnected(), !c.connected);
    }
    auto desktop = startPhone(DeviceKind::Desktop);
    EXPECT_FALSE(NetworkInfo::isSupported());
    EXPECT_THROW((void)NetworkInfo::networkInfo(), std::logic_error);
}

// Counts its checks and reports what it is told to.
class CountingMonitor : public ServiceMonitor {
public:
    int checks = 0;
    bool answer = true;

protected:
    void checkStatus() override
    {
        // The count shows when checks happen, while the answer lets a test tell a fresh result
        // from one that was kept.
        ++checks;
        setAvailable(answer);
    }
};

TEST(ServiceMonitor, ChecksOnTheTurnAfterStartThenEveryInterval)
{
    auto p = startPhone(DeviceKind::Desktop);
    Ref<CountingMonitor> m = make<CountingMonitor>();
    m->start();
    // The interval may be set after the start. The first check does not wait for it: one check
    // comes on the next turn, and 3000 ms at 1000 ms each bring three more, making 4.
    m->setPollInterval(1000);
    EXPECT_EQ(m->checks, 0);
    EXPECT_FALSE(m->available());
    p->advance(1);
    EXPECT_EQ(m->checks, 1);
    EXPECT_TRUE(m->available());
    p->advance(3000);
    EXPECT_EQ(m->checks, 4);

    m->stop();
    m->answer = false;
    p->advance(5000);
    EXPECT_EQ(m->checks, 4);
    EXPECT_TRUE(m->available()) << "a stopped monitor keeps its last answer";

    // Starting again checks on the next turn, as the first start did, and picks up the answer that
    // was changed while the monitor was stopped.
    m->start();
    p->advance(1);
    EXPECT_EQ(m->checks, 5);
    EXPECT_FALSE(m->available());
    m->setPollInterval(0);
    p->advance(5000);
    EXPECT_EQ(m->checks, 5) << "no interval, no polling";
}

struct ProbeTest : ::testing::Test {
    testsupport::LoopbackHttpServer server;
    std::unique_ptr<Platform> p = startPhone(DeviceKind::Desktop);

    // Runs the check that is due and waits for its answer to arrive and be taken.
    void settle()
    {
        // The first turn hands the request to a worker, the wait lets it finish, and the second
        // turn delivers the result. Without the last step the monitor would still show its old
        // state.
        p->advance(1);
        p->loop().waitForWorkers();
        p->advance(1);
    }
    Ref<UrlMonitor> probe(std::string path)
    {
        HttpRequest r;
        // Text without "://" is taken as a path on the test server; anything else is used as it
        // stands.
        r.url = path.find("://") == std::string::npos ? server.url(path) : path;
        // Far shorter than the 3000 ms delay of the slow route, which therefore counts as
        // unreachable.
        r.timeLimitMs = 500;
        return make<UrlMonitor>(r);
    }
};

TEST_F(ProbeTest, OnlySuccessStatusesCountAsReachable)
{
    struct Case {
        int status;
        bool available;
    };
    // Not every status from 200 to 299 counts: 203 is turned down, and so are a redirect and the
    // error statuses.
    for (Case c : {Case{200, true}, Case{204, true}, Case{206, true}, Case{203, false}, Case{301, false},
                   Case{404, false}, Case{500, false}}) {
        SCOPED_TRACE(c.status);
        server.route("/probe", {.status = c.status, .body = "hello"});
        Ref<UrlMonitor> m = probe("/probe");
        EXPECT_EQ(m->urlRequest().method, HttpRequest::Method::Head);
        m->start();
        settle();
        EXPECT_EQ(m->available(), c.available);
        m->stop();
    }
}

TEST_F(ProbeTest, ANetworkThatGoesAwayAndComesBackIsSeenAtTheNextPoll)
{
    server.route("/probe", {.status = 200});
    Ref<UrlMonitor> m = probe("/probe");
    m->start();
    m->setPollInterval(5000);
    settle();
    EXPECT_TRUE(m->available());

    server.route("/probe", {.status = 503});
    // Moves the clock to the next poll; settle() then brings in its answer. A changed route goes
    // unnoticed until this happens.
    p->advance(5000);
    settle();
    EXPECT_FALSE(m->available());

    server.route("/probe", {.status = 200});
    p->advance(5000);
    settle();
    EXPECT_TRUE(m->available());
    // One check from the start and one from each of the two polls.
    EXPECT_EQ(server.hits("/probe"), 3);
}

TEST_F(ProbeTest, ASlowOrUnfetchableAddressIsUnreachable)
{
    server.route("/probe", {.status = 200, .delayMs = 3000});
    Ref<UrlMonitor> slow = probe("/probe");
    slow->start();
    settle();
    EXPECT_FALSE(slow->available());

    for (std::string address : {"file:///etc/hostname", "ftp://127.0.0.1/", "not an address"}) {
        SCOPED_TRACE(address);
        Ref<UrlMonitor> m = probe(address);
        m->start();
        for (int i = 0; i < 5; ++i)
            p->advance(10);
        EXPECT_FALSE(m->available());
    }
}

} // namespace
