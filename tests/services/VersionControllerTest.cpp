/*
 * Puts the game on different portal pages and checks which links open and which calls the portal's
 * services receive. Most tests go through onPage, which sets the page and initializes the
 * controller again, and then compare two records: portalCalls() for what was reported and
 * run.opened() for the addresses opened. The controller and the current portal are global, so each
 * FeedRun, or a new start() on the same one, begins with clean records. Expected lists are
 * compared whole and in order, so an extra or misplaced call fails too.
 */
#include "services/VersionController.h"
#include "services/FeedFixture.h"

#include "engine/support/TraceCapture.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Timeline.h"
#include "platform/services/Portal.h"
#include "platform/services/PortalApi.h"
#include "platform/services/PortalCall.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace platform {
// Failures show the calls as text.
inline void PrintTo(const PortalCall& call, std::ostream* out)
{
    *out << call.service << "." << call.operation << "(";
    // A semicolon follows every argument, so empty ones stay visible:
    // logger.create(game;user;;false;).
    for (const std::string& a : call.args)
        *out << a << ";";
    *out << ")";
}
} // namespace platform

namespace {

using com::quorvane::utils::PortalDomain;
using com::quorvane::utils::VersionController;
using feedtest::FeedRun;
using platform::PortalCall;
using Strings = std::vector<std::string>;
using Calls = std::vector<PortalCall>;
namespace settings = com::quorvane::utils::settings;

const std::string SPONSOR(settings::SPONSOR_LINK);

// Looks up the current portal at each call and returns its own list, so the result follows a
// restarted phone and later calls appear in it.
const Calls& portalCalls() { return platform::Portal::current().calls(); }

// Puts the game on a portal's page and sets it up again there.
void onPage(FeedRun& run, const std::string& url, std::optional<com::quorvane::utils::PortalApiDescriptor> api = {})
{
    // The page goes in before init, so that whatever the controller derives from the address
    // during its set-up sees this one. The links come after init, because setSponsorLinks throws
    // before it.
    platform::Portal::current().setPage({.url = url});
    VersionController::init(run.p->stage(), 1, std::move(api));
    VersionController::setSponsorLinks(SPONSOR);
    VersionController::setDevLink(std::string(settings::DEVELOPER_LINK));
}

TEST(VersionController, OnAPhoneOpensEveryLinkDirectlyAndReportsNothing)
{
    // The desktop is treated like a phone here: with no portal page all three count as local and
    // have no active service.
    for (auto kind : {platform::DeviceKind::Android, platform::DeviceKind::Ios, platform::DeviceKind::Desktop}) {
        FeedRun run(kind);
        EXPECT_TRUE(VersionController::isLocal());
        EXPECT_TRUE(VersionController::wild());
        EXPECT_EQ(VersionController::activeApi(), VersionController::NO_API);
        VersionController::logProgress("A_Loading");
        VersionController::play();
        VersionController::logProgress("G_Start");
        VersionController::link("", "offer", "Sponsor");
        VersionController::link("https://store.example.com/rate", "rate", "Sponsor");
        VersionController::devLink("more");
        VersionController::link("javascript:alert(1)", "offer", "Sponsor");
        EXPECT_TRUE(portalCalls().empty());
        // Of the four link calls only two open something; the empty address and the javascript:
        // one are dropped without an error.
        EXPECT_EQ(run.opened(), (Strings{"https://store.example.com/rate", std::string(settings::DEVELOPER_LINK)}));
    }
}

// A non-empty override with add false wins over everything. Otherwise a site link matching the
// page is used, even if an override was given. With no such link the primary link opens, with the
// override appended when add is true.
TEST(VersionController, SponsorLinkChoosesBetweenSiteLinkPrimaryLinkAndOverride)
{
    struct Case {
        bool siteLink;
        std::string override;
        bool add;
        std::string opens;
    };
    const std::string site = "https://site.example.net/";
    // In the third row "/x" with add true gives SPONSOR followed by "/x". The last two rows differ
    // only in add: true opens the site link, false the override.
    const std::vector<Case> cases = {
        {false, "", false, SPONSOR},
        {false, "", true, SPONSOR},
        {false, "/x", true, SPONSOR + "/x"},
        {false, "https://o.example.com/", false, "https://o.example.com/"},
        {true, "", false, site},
        {true, "https://o.example.com/", true, site},
        {true, "https://o.example.com/", false, "https://o.example.com/"},
    };
    for (const Case& c : cases) {
        FeedRun run;
        onPage(run, "https://www.other.example/game/");
        std::vector<com::quorvane::utils::SponsorLinkRef> links;
        // This entry never matches the page, so choosing the first entry without comparing hosts
        // would open the wrong address.
        links.push_back(VersionController::createSponsorLink("elsewhere.example", "https://never.example.com/"));
        if (c.siteLink)
            links.push_back(VersionController::createSponsorLink(Strings{"more.example", "other.example"}, site));
        VersionController::setSponsorLinks(SPONSOR, std::move(links));
        VersionController::sponsorLink("mang1_link_and", c.override, c.add);
        EXPECT_EQ(run.opened(), Strings{c.opens}) << c.override << " add " << c.add << " site " << c.siteLink;
    }
}

TEST(VersionController, ThrowsWhenUsedBeforeItsSetUp)
{
    // A bare platform is used because FeedRun already sets the controller up, as the first test
    // relies on, and nothing would throw.
    platform::Platform p(platform::testing::fixtureOptions(), platform::Platform::Screen::Headless);
    try {
        VersionController::setSponsorLinks(SPONSOR);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "It appears that the VersionController was not initialized, please use 'VersionController.init'");
    }
    auto logo = platform::make<platform::MovieClip>();
    EXPECT_THROW(VersionController::forceLogo(logo), std::logic_error);
}

TEST(VersionController, IsOnComparesHostsByTheirDotsExactly)
{
    FeedRun run;
    // The capital letter in the address is deliberate: the page's host is lowered, but a name
    // passed to isOn is not, so "Example.com" fails below.
    onPage(run, "http://www.Example.com/play/index.html");
    EXPECT_EQ(VersionController::domain(), "example.com");
    EXPECT_EQ(VersionController::fullHost(), "www.example.com");
    enginetest::TraceCapture traces;
    EXPECT_TRUE(VersionController::isOn("example.com"));
    EXPECT_TRUE(VersionController::isOn(Strings{"nowhere.example", "www.example.com"}));
    EXPECT_FALSE(VersionController::isOn("Example.com"));
    EXPECT_FALSE(VersionController::isOn("games.example.com"));
    EXPECT_FALSE(VersionController::isOn(Strings{"localhost", "a.b.example.com"}));
    // The number of dots picks the comparison: one dot is compared with the domain, two with the
    // full host. "localhost" has none and "a.b.example.com" has three, so each is reported and
    // counts as no match.
    EXPECT_EQ(traces.lines, (Strings{"Unknown Domain, Dot count: 0", "Unknown Domain, Dot count: 3"}));
    EXPECT_FALSE(VersionController::isOn(VersionController::DOMAIN_SPIL));
}

TEST(VersionController, PortalRulesFollowTheMatchedTable)
{
    // The table is held by reference because the activeApi check below compares its address to
    // recognize DOMAIN_AG.
    struct Case {
        const PortalDomain& table;
        bool stats, links, devLinks, autoScore, cpmstar, mochi;
    };
    const std::vector<Case> cases = {
        {VersionController::DOMAIN_SPIL, true, true, true, false, true, true},
        {VersionController::DOMAIN_PELLGROVE, false, false, true, false, false, false},
        {VersionController::DOMAIN_KONGREGATE, true, true, true, true, false, true},
        {VersionController::DOMAIN_AG, false, true, false, false, false, false},
        {VersionController::ORANGE_GAMES, true, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        FeedRun run;
        // The tables are pushed before onPage runs init, and again for each case because every
        // case has its own FeedRun.
        for (const PortalDomain* t : {&VersionController::DOMAIN_SPIL, &VersionController::DOMAIN_PELLGROVE,
                                      &VersionController::DOMAIN_AG, &VersionController::DOMAIN_ORANGE_GAMES})
            VersionController::pushAnalyzeStack(*t);
        // The host is built from the table's own last entry, so the test holds no second copy of
        // the portal names.
        onPage(run, "https://www." + c.table.base.back() + "/game.html",
               VersionController::Api_Playtomic(7, "guid", "key", "https://d.example.com/"));
        const std::string& host = c.table.base.back();
        EXPECT_TRUE(VersionController::isOn(c.table)) << host;
        EXPECT_FALSE(VersionController::wild()) << host;
        EXPECT_EQ(VersionController::statsAllowed(), c.stats) << host;
        EXPECT_EQ(VersionController::linksAllowed(), c.links) << host;
        EXPECT_EQ(VersionController::devLinksAllowed(), c.devLinks) << host;
        EXPECT_EQ(VersionController::autoScore(), c.autoScore) << host;
        EXPECT_EQ(VersionController::adsCPMStar(), c.cpmstar) << host;
        EXPECT_EQ(VersionController::adsMochi(), c.mochi) << host;
        // Forbidding stats does not by itself switch the service off: DOMAIN_PELLGROVE has stats
        // false and still reports 0, while DOMAIN_AG reports -1.
        EXPECT_EQ(VersionController::activeApi(), &c.table == &VersionController::DOMAIN_AG ? -1 : 0) << host;
        VersionController::devLink("more");
        VersionController::link("https://store.example.com/", "offer", "Sponsor");
        // A developer link needs both permissions. DOMAIN_PELLGROVE allows developer links but not
        // links in general, so nothing opens there; DOMAIN_AG has it the other way round and opens
        // only the store address.
        Strings expected;
        if (c.links && c.devLinks)
            expected.push_back(std::string(settings::DEVELOPER_LINK));
        if (c.links)
            expected.push_back("https://store.example.com/");
        EXPECT_EQ(run.opened(), expected) << host;
    }
    // Nothing is pushed for this run, so it also shows that the tables pushed in the loop do not
    // carry over.
    FeedRun run;
    onPage(run, "https://www.ag01.example/", VersionController::Api_Google("track-0"));
    EXPECT_TRUE(VersionController::wild()) << "only pushed tables are tried";
    EXPECT_EQ(VersionController::activeApi(), 2);
}

TEST(VersionController, RoutesLinksAndProgressToTheActiveService)
{
    FeedRun run;
    onPage(run, "https://example.net/", VersionController::Api_Google("track-1", true));
    VersionController::logProgress("G_Start");
    VersionController::link("https://store.example.com/", "offer", "Sponsor");
    VersionController::play();
    // The create call comes from init. The link is reported twice, as an event and as a page view,
    // and play() adds nothing for this service.
    EXPECT_EQ(portalCalls(), (Calls{{"tracker", "create", {"track-1", "true"}},
                                    {"tracker", "event", {"Reached", "G_Start"}},
                                    {"tracker", "event", {"Sponsor", "offer"}},
                                    {"tracker", "pageview", {"https://store.example.com/"}}}));
    EXPECT_EQ(run.opened(), Strings{"https://store.example.com/"});

    // Only a new name for the same run. start() replaces the phone, so the calls and opened
    // addresses begin again from empty.
    FeedRun& analytics = run;
    analytics.start(platform::DeviceKind::Android);
    onPage(analytics, "https://example.net/", VersionController::Api_Playtomic(3, "g", "k", "u"));
    VersionController::sponsorLink("offer");
    VersionController::play();
    // One sponsor link makes three calls: the link itself, a running sum for its group, and a
    // forced send. The play() that follows adds the last one.
    EXPECT_EQ(portalCalls(), (Calls{{"analytics", "view", {"3", "g", "k", "u"}},
                                    {"analytics", "link", {SPONSOR, "offer", "Sponsor"}},
                                    {"analytics", "customMetric", {"Links_Sum", "Sponsor", "true"}},
                                    {"analytics", "forceSend", {}},
                                    {"analytics", "play", {}}}));
    EXPECT_EQ(analytics.opened(), Strings{SPONSOR});

    FeedRun& logger = run;
    logger.start(platform::DeviceKind::Ios);
    onPage(logger, "https://example.net/", VersionController::Api_FGS("user", "game", nullptr));
    VersionController::play();
    VersionController::logMetric("Walkthrough", "Sponsor");
    // The descriptor takes the user first and the game second, but the service is called with the
    // game first. The null third argument arrives as an empty string, and a metric is logged as
    // group, underscore, name.
    EXPECT_EQ(portalCalls(), (Calls{{"logger", "create", {"game", "user", "", "false"}},
                                    {"logger", "playGame", {"game"}},
                                    {"logger", "customLog", {"game", "Sponsor_Walkthrough"}}}));
}

TEST(VersionController, CommunityLinksGoThroughThePortalUnlessOverridden)
{
    FeedRun run;
    enginetest::TraceCapture traces;
    onPage(run, "https://uploads.ng.example/g/", VersionController::Api_NG("id", "secret", &run.p->stage(), true));
    EXPECT_TRUE(VersionController::isNewgrounds());
    VersionController::link("https://store.example.com/", "offer", "Sponsor");
    // The first link went to the portal as a customLink call and opened nothing itself. With the
    // override on, the same call opens the address directly, so exactly one address is expected.
    VersionController::forceOverrideLinking(true);
    VersionController::link("https://store.example.com/", "offer", "Sponsor");
    EXPECT_EQ(run.opened(), Strings{"https://store.example.com/"});
    EXPECT_EQ(traces.count("Error: the portal's community API did not connect"), 0) << "the answer comes later";
    // The community service answers only when the loop runs, so the failure must not be traced
    // before this turn.
    run.advance();
    EXPECT_EQ(traces.count("Error: the portal's community API did not connect"), 1);

    VersionController::medalBadge("Game  Completed Twice");
    // The medal name is passed on unchanged, double space included.
    EXPECT_EQ(portalCalls().back(), (PortalCall{"community", "unlockMedal", {"Game  Completed Twice"}}));
    // Index 0 is taken by a call made before the first link.
    EXPECT_EQ(portalCalls().at(1), (PortalCall{"community", "customLink", {"Sponsor_offer"}}));
    // The popup must be a direct child of the stage given in the descriptor.
    EXPECT_EQ(run.p->stage().getChildByName("medalPopup")->parent(), &run.p->stage());
}

TEST(VersionController, TakesThePortalsApiObjectFromThePlatformAndLoadsNoCode)
{
    FeedRun run;
    run.server.route("/portal-api", {.body = "code"});
    auto api = platform::make<platform::PortalApi>();
    // The page names a script address in its parameters, and the server would serve it. Zero hits
    // at the end show that the API object comes from setPageApi and that the address is never
    // fetched.
    platform::Portal::current().setPage({.url = "https://chat.kg.example/games/x",
                                         .parameters = {{"kongregate_api_path", run.server.url("/portal-api")}}});
    platform::Portal::current().setPageApi(api);
    // init is called directly because onPage would replace the page and its parameters and does
    // not pass the fourth argument.
    VersionController::init(run.p->stage(), 1, std::nullopt, std::string("kg.example"));
    EXPECT_TRUE(VersionController::isKong());
    EXPECT_FALSE(api->connected());
    run.advance();
    EXPECT_TRUE(api->connected());
    VersionController::medalBadge("Level 20 Done");
    // Only the first space is removed from the name: "Level 20 Done" is submitted as "Level20
    // Done", with the value 1.
    EXPECT_EQ(portalCalls(), (Calls{{"api", "connect", {}}, {"api", "submit", {"Level20 Done", "1"}}}));
    EXPECT_EQ(run.server.hits("/portal-api"), 0);

    // The restarted phone gets no API object. That costs one warning, and the later gameFinished()
    // must do nothing rather than fail.
    FeedRun& bare = run;
    bare.start(platform::DeviceKind::Android);
    enginetest::TraceCapture traces;
    VersionController::init(bare.p->stage(), 1, std::nullopt, std::string("kg.example"));
    bare.advance();
    VersionController::gameFinished();
    EXPECT_EQ(traces.count("Warning: the portal's page offers no API object"), 1);
    EXPECT_TRUE(portalCalls().empty());
}

TEST(VersionController, LogoShowsTheFrameOfTheLastMatchingSite)
{
    FeedRun run;
    onPage(run, "https://www.pg02.example/");
    VersionController::setLogos(
        {VersionController::createLogoRef("pg02.example", 3), VersionController::createLogoRef("other.example", 4)}, 2);
    auto frames = std::make_shared<platform::Timeline>();
    // Five frames, so that every frame number used in this test exists.
    frames->frames.resize(5);
    auto logo = platform::make<platform::MovieClip>(frames);
    // With false the logo shows its frame but does not act as a button; the call below without
    // that argument makes it one.
    VersionController::forceLogo(logo, false);
    EXPECT_EQ(logo->currentFrame(), 3);
    EXPECT_FALSE(logo->isPlaying());
    EXPECT_FALSE(logo->mouseChildren());
    EXPECT_FALSE(logo->buttonMode());
    // On this page the separate setting takes precedence over the entry in setLogos, so the next
    // call shows frame 5 instead of 3.
    VersionController::setPellgroveLogoFrame(5);
    VersionController::forceLogo(logo);
    EXPECT_EQ(logo->currentFrame(), 5);
    EXPECT_TRUE(logo->buttonMode());
}

TEST(VersionController, WalkthroughTellsItsPortalsPageBeforeOpening)
{
    FeedRun run;
    onPage(run, "https://www.ye01.example/play/", VersionController::Api_FGS("u", "g", nullptr));
    VersionController::setWalkthroughLink("https://walk.example.com/");
    VersionController::walkthroughLink("menu");
    VersionController::devLink("menu", "/more", true);
    // The page is told first, then the service logs a sum and a named entry for the walkthrough.
    // The developer link adds only its sum, and the "menu" label appears in none of the calls.
    EXPECT_EQ(portalCalls(), (Calls{{"logger", "create", {"g", "u", "", "false"}},
                                    {"page", "walkthroughClicked", {}},
                                    {"logger", "customLog", {"g", "Sponsor_Links_Sum"}},
                                    {"logger", "customLog", {"g", "Sponsor_Walkthrough"}},
                                    {"logger", "customLog", {"g", "Developer_Links_Sum"}}}));
    // With true as its last argument, devLink appends "/more" to the developer address instead of
    // opening it alone.
    EXPECT_EQ(run.opened(), (Strings{"https://walk.example.com/", std::string(settings::DEVELOPER_LINK) + "/more"}));
}

} // namespace
