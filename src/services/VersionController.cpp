/*
 * Decides which web portal's page holds the game and steers outside links, statistics, medals and
 * logo frames by that portal's rules. init rebuilds one shared state record, matches the page's
 * host against a stack of portal tables and starts the service that fits the chosen API number.
 * Later calls read that record: permissions come first, then a switch on the API number picks the
 * service. Links and logos must be set after init, which wipes them; only the table stack survives
 * it. Sponsor, developer and walkthrough links all end in link and then log a metric.
 */
#include "services/VersionController.h"

#include "engine/utils/Utils.h"
#include "platform/core/Loop.h"
#include "platform/core/Trace.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Portal.h"
#include "platform/services/PortalAnalytics.h"
#include "platform/services/PortalApi.h"
#include "platform/services/PortalCommunity.h"
#include "platform/services/PortalLogger.h"
#include "platform/services/PortalTracker.h"

#include <algorithm>
#include <stdexcept>

namespace com::quorvane::utils {

namespace {

// Portal hosts live on the reserved ".example" domain: they belong to nobody.
std::vector<std::string> hosts(std::string_view code, int count)
{
    // Numbers below ten get a leading zero: hosts("ag", 3) yields ag01.example, ag02.example and
    // ag03.example. Each has one dot, which makes isOn compare it with the page's domain and not
    // with its full host.
    std::vector<std::string> list;
    for (int i = 1; i <= count; ++i)
        list.push_back(std::string(code) + (i < 10 ? "0" : "") + std::to_string(i) + ".example");
    return list;
}

// The ads value has one of three shapes that adsAllowed reads: a bool for all networks at once,
// one network's name, or a list of names.
PortalDomain table(std::vector<std::string> base, decltype(PortalDomain::adsExclude) ads)
{
    PortalDomain t;
    t.base = std::move(base);
    t.adsExclude = std::move(ads);
    return t;
}

const std::vector<std::string> COMMUNITY_HOSTS = {"ng.example", "uploads.ng.example", "www.ng.example"};
const std::vector<std::string> MEDAL_HOSTS = {"ng.example", "uploads.ng.example"};

// Hears the community API's answer to the connection.
class ConnectionWatch : public platform::Object {
public:
    void onConnected(platform::Event& e);
};

// Everything here except analyzeStack goes back to these defaults on each init, so services, links
// and logos from an earlier init are dropped.
struct VersionState {
    bool initialised = false;
    platform::Weak<platform::Stage> stage;
    double version = 0;
    std::optional<PortalApiDescriptor> api;
    // Index of the alternative held by api, unless the matched portal sets its own number. The
    // switches below rely on 0 to 3 in that sense.
    int activeApi = VersionController::NO_API;
    std::string primaryLink;
    unsigned logoFrame = 1;
    std::string devLink;
    std::string wtLink;
    std::vector<SponsorLinkRef> links;
    std::vector<LogoRef> logos;
    // domain is compared with a table's base list and with one-dot hosts, full with a table's full
    // list and with two-dot hosts.
    std::string domain;
    std::string full;
    // Null while no table matches. Checks such as isKong compare this address and not the
    // contents, so a copy of a table would not pass for the same portal there.
    const PortalDomain* current = nullptr;
    // One table is listed from the start, ahead of pushed ones, so it is tried first.
    std::vector<const PortalDomain*> analyzeStack{&VersionController::DOMAIN_KONGREGATE};
    bool overrideLinking = false;
    platform::RefPtr<platform::PortalTracker> tracker;
    platform::RefPtr<platform::PortalLogger> logger;
    platform::RefPtr<platform::PortalCommunity> community;
    platform::RefPtr<platform::PortalApi> pageApi;
    platform::RefPtr<platform::Sprite> medalsPopup;
    platform::Ref<ConnectionWatch> watch = platform::make<ConnectionWatch>();
};

VersionState& state() { return platform::Platform::current().state<VersionState>(); }

void ConnectionWatch::onConnected(platform::Event&)
{
    VersionState& s = state();
    if (!s.community)
        return;
    // The listener goes with the first answer, so one connection is reported once.
    s.community->removeEventListener(platform::PortalCommunity::MOVIE_CONNECTED, this, &ConnectionWatch::onConnected);
    if (s.community->connected())
        platform::trace("Connected to the portal's community API");
    else
        platform::trace("Error: the portal's community API did not connect: " + s.community->error());
}

bool contains(const std::vector<std::string>& list, const std::string& host)
{
    return std::find(list.begin(), list.end(), host) != list.end();
}

// One hit is enough. DOMAIN_MINDJOLT, for instance, matches through mj.example as the domain or
// through play.mj.example as the full host.
bool matches(const PortalDomain& t, const VersionState& s)
{
    return contains(t.base, s.domain) || contains(t.full, s.full);
}

// A permission of the matched table; `absent` when no table matched or it does not say.
bool allowed(std::optional<bool> PortalDomain::*field, bool absent)
{
    // The condition asks whether the optional holds a value, not what it is: a stored false comes
    // back as false and does not fall through to absent.
    const PortalDomain* t = state().current;
    return t && t->*field ? *(t->*field) : absent;
}

bool adsAllowed(std::string_view network)
{
    const VersionState& s = state();
    if (!s.current)
        return true;
    // A bool speaks for all networks: true shuts them out, false lets them in. With the single
    // name in DOMAIN_KONGREGATE, "cpmstar" gives false and "mochi" gives true.
    const auto& ex = s.current->adsExclude;
    if (const bool* all = std::get_if<bool>(&ex))
        return !*all;
    if (const std::string* one = std::get_if<std::string>(&ex))
        return *one != network;
    const auto& list = std::get<std::vector<std::string>>(ex);
    return std::find(list.begin(), list.end(), network) == list.end();
}

void openDirectly(std::string_view link) { platform::LinkOpener::current().open(link); }

void startApi(VersionState& s, platform::Stage& stage)
{
    // The matched portal may have replaced the API number. Under DOMAIN_AG it is -1, which no
    // descriptor index equals, so no service starts.
    if (!s.api || int(s.api->index()) != s.activeApi)
        return;
    if (auto* a = std::get_if<AnalyticsApi>(&*s.api)) {
        platform::PortalAnalytics::view(a->gameId, a->guid, a->apikey, a->defaulturl);
    } else if (auto* n = std::get_if<CommunityApi>(&*s.api)) {
        s.community = platform::make<platform::PortalCommunity>();
        // Registered before connect, so that an answer given during that call is heard too.
        s.community->addEventListener(platform::PortalCommunity::MOVIE_CONNECTED, &s.watch.get(),
                                      &ConnectionWatch::onConnected);
        s.community->connect(n->root.get(), n->apiid, n->secret);
    } else if (auto* g = std::get_if<TrackerApi>(&*s.api)) {
        s.tracker = platform::make<platform::PortalTracker>(stage, g->trackid, g->debug);
    } else if (auto* f = std::get_if<LoggerApi>(&*s.api)) {
        s.logger = platform::make<platform::PortalLogger>(f->gid, f->sid, f->root.get(), false);
    }
}

// The portal's own API object is the platform's: nothing is loaded from the address that the
// page names. It counts as loaded on a later turn, as a load would.
void takePortalApi(VersionState& s)
{
    // The lambda fetches the state anew when it runs, as init may have reset it in between. Until
    // then pageApi stays null.
    platform::Loop::current().schedule(0, &s.watch.get(), [] {
        VersionState& later = state();
        platform::PortalApi* api = platform::Portal::current().pageApi();
        if (!api) {
            platform::trace("Warning: the portal's page offers no API object");
            return;
        }
        later.pageApi = api;
        api->connect();
    });
}

// Turns a wrong call order into a std::logic_error that carries the caller's message.
void requireInit(std::string_view message)
{
    if (!state().initialised)
        throw std::logic_error(std::string(message));
}

} // namespace

// The hosts run from sp01.example to sp35.example, and false excludes no ad network.
const PortalDomain VersionController::DOMAIN_SPIL = table(hosts("sp", 35), false);
const PortalDomain VersionController::DOMAIN_KAISER = table(hosts("ka", 2), false);
// With stats and links both false, link, logProgress and logMetric return at once on this portal:
// nothing opens and no progress is sent.
const PortalDomain VersionController::DOMAIN_PELLGROVE = [] {
    PortalDomain t = table(hosts("pg", 6), true);
    t.stats = false;
    t.links = false;
    t.autoscore = false;
    return t;
}();
const PortalDomain VersionController::DOMAIN_MINDJOLT = [] {
    PortalDomain t = table({"mj.example"}, false);
    t.full = {"play.mj.example"};
    t.stats = true;
    t.links = true;
    t.autoscore = true;
    return t;
}();
// A match with this table also makes init fetch the page's API object, which kongSubmit needs.
const PortalDomain VersionController::DOMAIN_KONGREGATE = [] {
    PortalDomain t = table({"kg.example"}, std::string("cpmstar"));
    t.stats = true;
    t.links = true;
    t.autoscore = true;
    return t;
}();
const PortalDomain VersionController::DOMAIN_AG = [] {
    PortalDomain t = table(hosts("ag", 3), true);
    t.stats = false;
    t.devLinks = false;
    // Overrides whatever descriptor the game passed to init, so the links still allowed here open
    // directly.
    t.api = NO_API;
    return t;
}();
const PortalDomain VersionController::DOMAIN_FGL = table(hosts("fg", 2), true);
const PortalDomain VersionController::DOMAIN_ARMORGAMES = table(hosts("ar", 1), true);
const PortalDomain VersionController::DOMAIN_YEPI = [] {
    PortalDomain t = table(hosts("ye", 2), true);
    t.full = {"www.ye.example"};
    return t;
}();
const PortalDomain VersionController::ORANGE_GAMES = table(hosts("og", 64), true);
// A second name for the same object, so address comparisons agree whichever name is used.
const PortalDomain& VersionController::DOMAIN_ORANGE_GAMES = VersionController::ORANGE_GAMES;
const std::string_view VersionController::DOMAIN_PELLGROVE_DEFAULT = "https://www.pg01.example/";

void VersionController::init(platform::Stage& stage, double version, std::optional<PortalApiDescriptor> api,
                             std::optional<std::string> force)
{
    registerClass();
    VersionState& s = state();
    // The stack is moved out before the reset and put back after it, so tables pushed before init
    // are still tried and the default entry does not pile up.
    std::vector<const PortalDomain*> stack = std::move(s.analyzeStack);
    s = VersionState();
    s.analyzeStack = std::move(stack);
    s.initialised = true;
    s.stage = stage;
    s.version = version;
    s.api = std::move(api);
    // NO_API is -1, below any variant index, so it lands in the default case of each switch.
    s.activeApi = s.api ? int(s.api->index()) : NO_API;

    const platform::PortalPage& page = platform::Portal::current().page();
    const std::string& url = page.parentUrl.empty() ? page.url : page.parentUrl;
    // force replaces the short domain only, while full still comes from the page. Forcing
    // kg.example therefore selects DOMAIN_KONGREGATE on any page, but an entry of a table's full
    // list cannot be forced.
    s.domain = force ? *force : Utils::getDomain(url);
    s.full = Utils::getDomain(url, true);
    // The first match wins: where two tables share a host, the one pushed earlier decides.
    for (const PortalDomain* t : s.analyzeStack) {
        if (matches(*t, s)) {
            s.current = t;
            break;
        }
    }
    // This has to come before startApi, which compares the number with the descriptor's index.
    if (s.current && s.current->api)
        s.activeApi = *s.current->api;
    startApi(s, stage);
    if (s.current == &DOMAIN_KONGREGATE)
        takePortalApi(s);
}

// Only the address is kept, so the table must outlive its use here; a temporary would leave a
// dangling pointer. Pushed tables stay listed across later inits.
void VersionController::pushAnalyzeStack(const PortalDomain& table) { state().analyzeStack.push_back(&table); }

void VersionController::setSponsorLinks(std::string primary, std::vector<SponsorLinkRef> links)
{
    requireInit("It appears that the VersionController was not initialized, please use 'VersionController.init'");
    VersionState& s = state();
    s.primaryLink = std::move(primary);
    s.links = std::move(links);
}

// There is no init check here: a link set too early is simply lost when init resets the state. The
// same goes for the walkthrough link and the logos.
void VersionController::setDevLink(std::string link) { state().devLink = std::move(link); }

void VersionController::setWalkthroughLink(std::string link) { state().wtLink = std::move(link); }

// Replaces the whole list, including entries from setPellgroveLogoFrame, so that one has to be
// called afterwards.
void VersionController::setLogos(std::vector<LogoRef> logos, unsigned primary)
{
    VersionState& s = state();
    s.logoFrame = primary;
    s.logos = std::move(logos);
}

// Adds one entry per host behind those already stored. Since forceLogo lets the last match win,
// these beat earlier entries for the same hosts.
void VersionController::setPellgroveLogoFrame(unsigned frame)
{
    for (const std::string& host : DOMAIN_PELLGROVE.base)
        state().logos.push_back(createLogoRef(host, frame));
}

void VersionController::forceOverrideLinking(bool value) { state().overrideLinking = value; }

void VersionController::link(std::string_view link, std::string_view name, std::string_view group)
{
    // Checked before any service is told, so a forbidden or empty link is not reported as opened.
    if (!linksAllowed() || link.empty())
        return;
    // The group is compared by its exact text, which devLink supplies. Other groups need only
    // linksAllowed.
    if (group == "Developer" && !devLinksAllowed())
        return;
    VersionState& s = state();
    switch (s.activeApi) {
    case 0:
        // Analytics receives the address itself; this case opens nothing directly.
        platform::PortalAnalytics::link(link, name, group);
        break;
    case 1:
        // The portal is given a name instead of the address: group Sponsor and name menu ask for
        // Sponsor_menu. With the override set, or without a community object, the address is
        // opened directly.
        if (!s.overrideLinking && s.community)
            s.community->loadCustomLink(std::string(group) + "_" + std::string(name));
        else
            openDirectly(link);
        break;
    case 2:
        // The tracker is null when a portal table chose this number without a matching descriptor.
        // The link opens all the same.
        if (s.tracker) {
            s.tracker->trackEvent(group, name);
            s.tracker->trackPageview(link);
        }
        openDirectly(link);
        break;
    default:
        openDirectly(link);
    }
}

void VersionController::sponsorLink(std::string_view from, std::string_view linkOverride, bool add)
{
    const VersionState& s = state();
    std::string perSite;
    // There is no break, so the last matching entry decides. If its link is empty, the site counts
    // as having no entry.
    for (const SponsorLinkRef& ref : s.links)
        if (isOn(ref.site))
            perSite = ref.link;
    std::string address;
    // Take primary P, per-site S and override x. With a site entry the result is x, or S when add
    // is set; without one it is x, or Px when add is set. With no override it is S, or P when
    // there is no entry.
    if (!perSite.empty())
        address = !linkOverride.empty() && !add ? std::string(linkOverride) : perSite;
    else if (linkOverride.empty())
        address = s.primaryLink;
    else
        address = add ? s.primaryLink + std::string(linkOverride) : std::string(linkOverride);
    link(address, from, "Sponsor");
    // Reached even when link refused or ignored the address; logMetric applies its own
    // statsAllowed check.
    logMetric("Links_Sum", "Sponsor");
}

void VersionController::devLink(std::string_view from, std::string_view linkOverride, bool add)
{
    const VersionState& s = state();
    // A stored link D and override x give x, or Dx when add is set. With no override the result is
    // D.
    std::string address = linkOverride.empty() ? s.devLink
                          : add                ? s.devLink + std::string(linkOverride)
                                               : std::string(linkOverride);
    link(address, from, "Developer");
    logMetric("Links_Sum", "Developer");
}

void VersionController::walkthroughLink(std::string_view from)
{
    // The page is told of the click even when no walkthrough link is stored and link then does
    // nothing.
    if (isOn(DOMAIN_YEPI))
        platform::Portal::current().callPage("walkthroughClicked");
    link(state().wtLink, from, "Sponsor");
    logMetric("Links_Sum", "Sponsor");
    logMetric("Walkthrough", "Sponsor");
}

void VersionController::logProgress(std::string_view checkpoint)
{
    if (!statsAllowed())
        return;
    VersionState& s = state();
    // The service pointers are tested because a portal can pick a number for which startApi
    // created nothing. The checkpoint is then dropped.
    switch (s.activeApi) {
    case 0:
        platform::PortalAnalytics::levelCounterMetric("Reached", checkpoint, true);
        platform::PortalAnalytics::forceSend();
        break;
    case 1:
        if (s.community)
            s.community->sendCustomEvent(checkpoint);
        break;
    case 2:
        if (s.tracker)
            s.tracker->trackEvent("Reached", checkpoint);
        break;
    case 3:
        if (s.logger)
            s.logger->customLog(checkpoint);
        break;
    default:
        break;
    }
}

void VersionController::logMetric(std::string_view metric, std::string_view category)
{
    if (!statsAllowed())
        return;
    VersionState& s = state();
    // Services 1 and 3 take a single text, so category Sponsor and metric Links_Sum become
    // Sponsor_Links_Sum. Services 0 and 2 receive the two parts separately.
    std::string joined = std::string(category) + "_" + std::string(metric);
    switch (s.activeApi) {
    case 0:
        platform::PortalAnalytics::customMetric(metric, category, true);
        platform::PortalAnalytics::forceSend();
        break;
    case 1:
        if (s.community)
            s.community->sendCustomEvent(joined);
        break;
    case 2:
        if (s.tracker)
            s.tracker->trackEvent(category, metric);
        break;
    case 3:
        if (s.logger)
            s.logger->customLog(joined);
        break;
    default:
        break;
    }
}

// Numbers 1, 2 and NO_API have no counterpart for this call, so it does nothing for them.
void VersionController::play()
{
    VersionState& s = state();
    if (s.activeApi == 0)
        platform::PortalAnalytics::play();
    else if (s.activeApi == 3 && s.logger)
        s.logger->playGame();
}

// Starts analytics beside the active service and leaves activeApi alone, so logMetric and
// logProgress keep their route and reach analytics only under number 0.
void VersionController::initLogger(int gameId, std::string_view guid, std::string_view apikey,
                                   std::string_view defaulturl)
{
    if (statsAllowed())
        platform::PortalAnalytics::view(gameId, guid, apikey, defaulturl);
}

void VersionController::forceLogo(platform::MovieClip& logomc, bool forceButton)
{
    requireInit("The game skipped its preloader and started its main class directly: VersionController was not "
                "initialized");
    const VersionState& s = state();
    unsigned frame = s.logoFrame;
    // The last matching entry wins, as with sponsor links. With no match the primary frame from
    // setLogos stays.
    for (const LogoRef& ref : s.logos)
        if (isOn(ref.site))
            frame = ref.frame;
    logomc.gotoAndStop(int(frame));
    // With its children deaf to the mouse, the clip takes the clicks itself and acts as one
    // button.
    logomc.setMouseChildren(false);
    logomc.setButtonMode(forceButton);
}

bool VersionController::isOn(const PortalSites& sites)
{
    const VersionState& s = state();
    std::vector<std::string> list;
    const auto& v = sites.sites();
    if (const std::string* one = std::get_if<std::string>(&v)) {
        list = {*one};
    } else if (const PortalDomain* const* t = std::get_if<const PortalDomain*>(&v)) {
        // Identity is tested first because init may have matched the table through its full list,
        // which the host comparison below does not look at. A table that init never tried can
        // still match by its base hosts.
        if (s.current == *t)
            return true;
        list = (*t)->base;
    } else {
        list = std::get<std::vector<std::string>>(v);
    }
    for (const std::string& host : list) {
        auto dots = std::count(host.begin(), host.end(), '.');
        if (dots == 1 && host == s.domain)
            return true;
        if (dots == 2 && host == s.full)
            return true;
        if (dots != 1 && dots != 2)
            platform::trace("Unknown Domain, Dot count: " + std::to_string(dots));
    }
    return false;
}

// pageApi is filled only by the step that init schedules under DOMAIN_KONGREGATE. Values submitted
// earlier or on other portals are dropped, not queued.
void VersionController::kongSubmit(std::string_view key, long value)
{
    if (platform::PortalApi* api = state().pageApi.get())
        api->submitStatistic(key, value);
}

void VersionController::ngMedal(std::string_view medal)
{
    VersionState& s = state();
    if (s.activeApi != 1 || !s.community || !isOn(MEDAL_HOSTS))
        return;
    // The popup is made for the first medal and reused by later ones, until an init resets the
    // state.
    if (!s.medalsPopup) {
        s.medalsPopup = s.community->createMedalPopup();
        // api holds a value here, because community is created only when startApi found a
        // CommunityApi descriptor. If medals is a bool there is no position to apply.
        if (auto* ng = std::get_if<CommunityApi>(&*s.api))
            if (const platform::Point* at = std::get_if<platform::Point>(&ng->medals)) {
                s.medalsPopup->setX(at->x);
                s.medalsPopup->setY(at->y);
            }
        // The stage is held weakly and may be gone; the medal is unlocked even so.
        if (platform::Stage* stage = s.stage.get())
            stage->addChild(*s.medalsPopup);
    }
    s.community->unlockMedal(medal);
}

void VersionController::medalBadge(std::string_view medalbadge)
{
    // Only the first blank is removed: "Game Completed" is submitted as the statistic
    // GameCompleted with value 1, while ngMedal gets the name with its blank.
    std::string name(medalbadge);
    if (auto blank = name.find(' '); blank != std::string::npos)
        name.erase(blank, 1);
    kongSubmit(name, 1);
    const VersionState& s = state();
    const CommunityApi* ng = s.api ? std::get_if<CommunityApi>(&*s.api) : nullptr;
    // The point is tested first because std::get<bool> throws when the variant holds one. A given
    // position thus counts as a yes.
    bool medals = ng && (std::holds_alternative<platform::Point>(ng->medals) || std::get<bool>(ng->medals));
    if (medals)
        ngMedal(medalbadge);
}

void VersionController::gameFinished() { medalBadge("Game Completed"); }

platform::Stage* VersionController::stage() { return state().stage.get(); }
double VersionController::version() { return state().version; }
// Also true before init, as no table has been matched by then.
bool VersionController::wild() { return state().current == nullptr; }
bool VersionController::isLocal()
{
    const VersionState& s = state();
    return s.domain == Utils::LOCAL && s.full == Utils::LOCAL;
}
// Compares hosts, so it does not depend on the analyze stack. The address checks after it can hold
// only for a table that init tried and matched.
bool VersionController::isNewgrounds() { return isOn(COMMUNITY_HOSTS); }
bool VersionController::isPellgrove() { return state().current == &DOMAIN_PELLGROVE; }
bool VersionController::isMindjolt() { return state().current == &DOMAIN_MINDJOLT; }
bool VersionController::isKong() { return state().current == &DOMAIN_KONGREGATE; }
bool VersionController::isAG() { return state().current == &DOMAIN_ARMORGAMES; }
bool VersionController::isSpil() { return state().current == &DOMAIN_SPIL; }
// An unset permission counts as a yes for statistics and links.
bool VersionController::statsAllowed() { return allowed(&PortalDomain::stats, true); }
bool VersionController::linksAllowed() { return allowed(&PortalDomain::links, true); }
bool VersionController::devLinksAllowed() { return allowed(&PortalDomain::devLinks, true); }
// The fallback is false here, unlike the three above: scores are automatic only where a table says
// so.
bool VersionController::autoScore() { return allowed(&PortalDomain::autoscore, false); }
bool VersionController::adsCPMStar() { return adsAllowed("cpmstar"); }
bool VersionController::adsNewgrounds() { return adsAllowed("cpmstar"); }
bool VersionController::adsMochi() { return adsAllowed("mochi"); }
int VersionController::activeApi() { return state().activeApi; }
const std::string& VersionController::domain() { return state().domain; }
const std::string& VersionController::fullHost() { return state().full; }

PortalApiDescriptor VersionController::Api_Playtomic(int gameId, std::string guid, std::string apikey,
                                                     std::string defaulturl)
{
    return AnalyticsApi{gameId, std::move(guid), std::move(apikey), std::move(defaulturl)};
}

// medals is a plain yes or no, or a point that means yes and also places the popup.
PortalApiDescriptor VersionController::Api_NG(std::string apiid, std::string secret, platform::DisplayObject* root,
                                              std::variant<bool, platform::Point> medals)
{
    return CommunityApi{std::move(apiid), std::move(secret), root, medals};
}

PortalApiDescriptor VersionController::Api_Google(std::string trackid, bool debug)
{
    return TrackerApi{std::move(trackid), debug};
}

// Takes sid before gid, while startApi hands the logger gid first. Both are strings, so a swap
// would compile unnoticed.
PortalApiDescriptor VersionController::Api_FGS(std::string sid, std::string gid, platform::DisplayObject* root)
{
    return LoggerApi{std::move(sid), std::move(gid), root};
}

SponsorLinkRef VersionController::createSponsorLink(PortalSites site, std::string link)
{
    return {std::move(site), std::move(link)};
}

LogoRef VersionController::createLogoRef(PortalSites site, unsigned frame) { return {std::move(site), frame}; }

} // namespace com::quorvane::utils
