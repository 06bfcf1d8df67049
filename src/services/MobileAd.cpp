/*
 * Walks a request for a video or an interstitial down the list of networks given to init until one
 * shows an ad or the list is used up. Each step takes one place of the order, files the key and
 * finish function as the current request, and starts the mediation network or goes on to the next
 * place. From then on event handlers carry the request, ending in deliver or in a fall-through
 * that calls the show function again. Both kinds of ad share the current request, the place in the
 * order and the success flag, all held by one AdService.
 */
#include "services/MobileAd.h"

#include "engine/utils/QVSoundController.h"
#include "engine/utils/Utils.h"
#include "platform/core/Loop.h"
#include "platform/core/Trace.h"
#include "platform/io/Json.h"
#include "platform/runtime/Platform.h"
#include "platform/services/Mediation.h"
#include "platform/services/MediationEvent.h"

#include <map>
#include <stdexcept>

namespace com::quorvane {

namespace {

using platform::MediationEvent;
using utils::QVSoundController;

// How long, in milliseconds, a video request waits for the availability event before the next
// network is tried.
constexpr double AD_TIMEOUT_MS = 3000;

// What is filed under one key: the finish function of an open request, and the zone ids by network
// name, which init fills in.
struct Placement {
    MobileAd::FinishFunc finishFunc;
    std::map<std::string, std::string, std::less<>> zones;
};

// The private instance: the dispatcher of "complete" and the owner of every extension listener.
class AdService : public platform::EventDispatcher {
public:
    std::vector<std::string> apisOrder;
    // Index of the network to try next. It equals the size of apisOrder when the list is used up,
    // and deliver sets it back to 0.
    std::size_t currentPriority = 0;
    std::map<std::string, Placement, std::less<>> zones;
    // Set by file and cleared by deliver, so it is empty while no request is open.
    std::optional<std::string> currentKey;
    // Set only on a phone whose network list has the mediation network. Without it no request can
    // show an ad, and each ends with false.
    platform::RefPtr<platform::Mediation> iron;
    // Cleared when the mediation network is asked for an ad, set by a video's reward or an
    // interstitial's successful show, and read when the ad closes.
    bool ironSuccess = false;
    // 0 while no timer runs.
    platform::Loop::TimerId adTimeout = 0;
    // Whether the show in progress has opened and so turned the music off.
    bool musicTakenOff = false;

    // Past the end this gives AUTO, which leads the next call of the show function into its branch
    // for a used-up list.
    [[nodiscard]] std::string nextApi() const
    {
        return currentPriority < apisOrder.size() ? apisOrder[currentPriority] : std::string(MobileAd::AUTO);
    }
    // Returns a copy, so the caller still holds the function after deliver has emptied the stored
    // one. The copy is empty when no request is open.
    [[nodiscard]] MobileAd::FinishFunc currentFinishFunc() const
    {
        auto it = currentKey ? zones.find(*currentKey) : zones.end();
        return it == zones.end() ? MobileAd::FinishFunc() : it->second.finishFunc;
    }
    // Only the finish function is replaced; zone ids that init filed under the same key stay.
    void file(std::string_view key, MobileAd::FinishFunc finishFunc)
    {
        currentKey = std::string(key);
        zones[*currentKey].finishFunc = std::move(finishFunc);
    }
    // Ends a request of either kind. An empty finish function is not called, but the order and the
    // filed request are still reset.
    void deliver(const MobileAd::FinishFunc& finishFunc, const MobileAd::Outcome& outcome)
    {
        currentPriority = 0;
        MobileAd::FinishFunc call = finishFunc;
        if (call)
            call(outcome);
        if (currentKey) {
            if (auto it = zones.find(*currentKey); it != zones.end())
                it->second.finishFunc = {};
            currentKey.reset();
        }
    }
    void musicOff()
    {
        QVSoundController::musicOff();
        musicTakenOff = true;
    }
    void musicOn()
    {
        QVSoundController::musicOn();
        musicTakenOff = false;
    }

    // Rewarded videos.
    void showIronVideo();
    void videoAvailabilityChanged(MediationEvent& e);
    void videoTimedOut();
    void videoOpened(MediationEvent& e);
    void videoRewarded(MediationEvent& e);
    void videoClosed(MediationEvent& e);
    void videoShowFailed(MediationEvent& e);
    void videoFallThrough()
    {
        // A copy, because the show function gets a view of the key, and file overwrites currentKey
        // while that view is still in use.
        std::string key = currentKey.value_or(std::string());
        MobileAd::showRewardAd(key, currentFinishFunc());
    }

    // Interstitials.
    void showIronInterstitial();
    void interstitialReady(MediationEvent& e);
    void interstitialLoadFailed(MediationEvent& e);
    void interstitialShowSucceeded(MediationEvent& e);
    void interstitialShowFailed(MediationEvent& e);
    void interstitialOpened(MediationEvent& e);
    void interstitialClosed(MediationEvent& e);
    void interstitialFallThrough()
    {
        // Copied for the same reason as in videoFallThrough.
        std::string key = currentKey.value_or(std::string());
        MobileAd::showAd(key, currentFinishFunc());
    }
};

struct AdState {
    platform::RefPtr<AdService> instance;
};

// Looks the instance up without creating any state, so pauseIron, resumeIron and zoneOf can be
// called before init.
AdService* service()
{
    AdState* s = platform::Platform::current().stateIfAny<AdState>();
    return s ? s->instance.get() : nullptr;
}

// For calls that cannot work without the network list: throws std::logic_error where service gives
// null.
AdService& started()
{
    AdService* s = service();
    if (!s)
        throw std::logic_error("MobileAd: init must come first");
    return *s;
}

// Expects a JSON record in the event's data. JSON of another kind, such as [1], gives "Ad error ?:
// ?"; text that cannot be parsed is traced as it came, and empty data gives no line.
void traceError(const MediationEvent& e)
{
    if (e.data().empty())
        return;
    try {
        platform::Value error = platform::parseJson(e.data());
        auto field = [&](std::string_view name) {
            const platform::Value* v = error.isRecord() ? error.asRecord().find(name) : nullptr;
            return v ? v->toText() : std::string("?");
        };
        platform::trace("Ad error " + field("error_code") + ": " + field("error_description"));
    } catch (const std::exception&) {
        platform::trace("Ad error: " + e.data());
    }
}

// Listens before the call, so an answer sent from within showRewardedVideo is not missed.
void AdService::showIronVideo()
{
    iron->addEventListener(MediationEvent::REWARDED_VIDEO_AD_OPENED, this, &AdService::videoOpened);
    iron->addEventListener(MediationEvent::REWARDED_VIDEO_AD_SHOW_FAILED, this, &AdService::videoShowFailed);
    iron->showRewardedVideo(currentKey.value_or(std::string()));
}

// This event and the timer set by showRewardAd exclude each other: whichever comes first takes the
// other away, so the request goes on only once.
void AdService::videoAvailabilityChanged(MediationEvent&)
{
    iron->removeEventListener(MediationEvent::REWARDED_VIDEO_AVAILABILITY_CHANGED, this,
                              &AdService::videoAvailabilityChanged);
    platform::Loop::current().cancel(std::exchange(adTimeout, 0));
    showIronVideo();
}

void AdService::videoTimedOut()
{
    adTimeout = 0;
    // Keeps a late availability event from starting a video for a request that has already moved
    // on.
    iron->removeEventListener(MediationEvent::REWARDED_VIDEO_AVAILABILITY_CHANGED, this,
                              &AdService::videoAvailabilityChanged);
    platform::trace("Warning: Ad timeout - aborted");
    videoFallThrough();
}

// The show-failed listener stays registered, so a failure after the opening still reaches
// videoShowFailed.
void AdService::videoOpened(MediationEvent&)
{
    iron->removeEventListener(MediationEvent::REWARDED_VIDEO_AD_OPENED, this, &AdService::videoOpened);
    musicOff();
    iron->addEventListener(MediationEvent::REWARDED_VIDEO_AD_CLOSED, this, &AdService::videoClosed);
    iron->addEventListener(MediationEvent::REWARDED_VIDEO_AD_REWARDED, this, &AdService::videoRewarded);
}

// Sends "complete" whether the reward comes before or after the close. If before, ironSuccess
// makes videoClosed deliver true. If after, the finish function has already been given
// WAIT_REWARD, and this event is what tells of the reward.
void AdService::videoRewarded(MediationEvent&)
{
    iron->removeEventListener(MediationEvent::REWARDED_VIDEO_AD_REWARDED, this, &AdService::videoRewarded);
    ironSuccess = true;
    dispatchEvent(platform::Event(std::string(platform::Event::COMPLETE)));
}

void AdService::videoClosed(MediationEvent&)
{
    // The rewarded listener stays: a reward may still come after the close.
    iron->removeEventListener(MediationEvent::REWARDED_VIDEO_AD_CLOSED, this, &AdService::videoClosed);
    iron->removeEventListener(MediationEvent::REWARDED_VIDEO_AD_SHOW_FAILED, this, &AdService::videoShowFailed);
    musicOn();
    if (ironSuccess)
        deliver(currentFinishFunc(), true);
    else
        deliver(currentFinishFunc(), std::string(MobileAd::WAIT_REWARD));
}

// Can come before or after the opening, so it takes off the listeners of every stage before the
// next network gets the request.
void AdService::videoShowFailed(MediationEvent& e)
{
    iron->removeEventListener(MediationEvent::REWARDED_VIDEO_AD_OPENED, this, &AdService::videoOpened);
    iron->removeEventListener(MediationEvent::REWARDED_VIDEO_AD_SHOW_FAILED, this, &AdService::videoShowFailed);
    iron->removeEventListener(MediationEvent::REWARDED_VIDEO_AD_REWARDED, this, &AdService::videoRewarded);
    iron->removeEventListener(MediationEvent::REWARDED_VIDEO_AD_CLOSED, this, &AdService::videoClosed);
    iron->removeEventListener(MediationEvent::REWARDED_VIDEO_AVAILABILITY_CHANGED, this,
                              &AdService::videoAvailabilityChanged);
    traceError(e);
    // A video that failed after it opened had turned the music off.
    if (musicTakenOff)
        musicOn();
    videoFallThrough();
}

void AdService::showIronInterstitial()
{
    iron->addEventListener(MediationEvent::INTERSTITIAL_AD_SHOW_SUCCEEDED, this, &AdService::interstitialShowSucceeded);
    iron->addEventListener(MediationEvent::INTERSTITIAL_AD_SHOW_FAILED, this, &AdService::interstitialShowFailed);
    iron->addEventListener(MediationEvent::INTERSTITIAL_AD_OPENED, this, &AdService::interstitialOpened);
    iron->showInterstitial(currentKey.value_or(std::string()));
}

// Ready and load-failed are the two ends of one load, so either handler removes both listeners.
void AdService::interstitialReady(MediationEvent&)
{
    iron->removeEventListener(MediationEvent::INTERSTITIAL_AD_READY, this, &AdService::interstitialReady);
    iron->removeEventListener(MediationEvent::INTERSTITIAL_AD_LOAD_FAILED, this, &AdService::interstitialLoadFailed);
    showIronInterstitial();
}

void AdService::interstitialLoadFailed(MediationEvent& e)
{
    iron->removeEventListener(MediationEvent::INTERSTITIAL_AD_READY, this, &AdService::interstitialReady);
    iron->removeEventListener(MediationEvent::INTERSTITIAL_AD_LOAD_FAILED, this, &AdService::interstitialLoadFailed);
    traceError(e);
    interstitialFallThrough();
}

// Only notes the success; the finish function waits for interstitialClosed, which turns the music
// back on first.
void AdService::interstitialShowSucceeded(MediationEvent&)
{
    iron->removeEventListener(MediationEvent::INTERSTITIAL_AD_SHOW_SUCCEEDED, this,
                              &AdService::interstitialShowSucceeded);
    ironSuccess = true;
}

void AdService::interstitialShowFailed(MediationEvent& e)
{
    iron->removeEventListener(MediationEvent::INTERSTITIAL_AD_SHOW_SUCCEEDED, this,
                              &AdService::interstitialShowSucceeded);
    iron->removeEventListener(MediationEvent::INTERSTITIAL_AD_SHOW_FAILED, this, &AdService::interstitialShowFailed);
    iron->removeEventListener(MediationEvent::INTERSTITIAL_AD_OPENED, this, &AdService::interstitialOpened);
    iron->removeEventListener(MediationEvent::INTERSTITIAL_AD_CLOSED, this, &AdService::interstitialClosed);
    traceError(e);
    // The flag is false if the ad failed before it opened; the music is then left as it is.
    if (musicTakenOff)
        musicOn();
    interstitialFallThrough();
}

void AdService::interstitialOpened(MediationEvent&)
{
    iron->removeEventListener(MediationEvent::INTERSTITIAL_AD_OPENED, this, &AdService::interstitialOpened);
    musicOff();
    iron->addEventListener(MediationEvent::INTERSTITIAL_AD_CLOSED, this, &AdService::interstitialClosed);
}

// An interstitial has no waiting outcome as a video has: closed without a reported success, it
// passes the request to the next network.
void AdService::interstitialClosed(MediationEvent&)
{
    iron->removeEventListener(MediationEvent::INTERSTITIAL_AD_CLOSED, this, &AdService::interstitialClosed);
    iron->removeEventListener(MediationEvent::INTERSTITIAL_AD_SHOW_FAILED, this, &AdService::interstitialShowFailed);
    musicOn();
    if (ironSuccess)
        deliver(currentFinishFunc(), true);
    else
        interstitialFallThrough();
}

} // namespace

// Each network gets a place in the order whether or not it can show anything on this device; the
// show functions step over those that cannot.
void MobileAd::init(const std::vector<Network>& networks)
{
    AdState& state = platform::Platform::current().state<AdState>();
    if (state.instance)
        return;
    state.instance = platform::make<AdService>();
    AdService& s = *state.instance;
    const bool ios = utils::Utils::isIOS();
    for (const Network& network : networks) {
        s.apisOrder.push_back(network.api);
        if (network.api == MOPUB) {
            // One id is kept per key, that of the running system; anything other than iOS gets the
            // Android id.
            for (const Zone& zone : network.zones)
                s.zones[zone.key].zones[std::string(MOPUB)] = ios ? zone.iosZone : zone.androidZone;
        } else if (network.api == IRON_SOURCE && utils::Utils::isMobile()) {
            s.iron = &platform::Mediation::getInstance();
            s.iron->setAdaptersDebug(false);
            // Absent units mean the defaults; a list that is given but empty is passed on empty.
            std::vector<std::string> units = network.adUnits.value_or(
                std::vector<std::string>(IRON_SOURCE_DEFAULT_UNITS.begin(), IRON_SOURCE_DEFAULT_UNITS.end()));
            s.iron->init(ios ? network.iosID : network.androidID, units);
            s.iron->shouldTrackNetworkState(false);
        }
    }
}

// With the order MOPUB, IRON_SOURCE on a phone, the first call takes place 0, raises the index to
// 1 and falls through. The second call takes place 1, raises the index to 2 and asks the mediation
// network. If that fails too, the third call finds 2 equal to the size and delivers false. An
// empty list delivers false at once.
void MobileAd::showRewardAd(std::string_view key, FinishFunc finishFunc, std::string_view api)
{
    AdService& s = started();
    if (s.currentPriority == s.apisOrder.size()) {
        platform::trace("No reward ad");
        s.deliver(finishFunc, false);
        return;
    }
    // A named api replaces the order's choice for this step, yet the step still counts, so a
    // request takes no more steps than there are networks.
    std::string network = api == AUTO ? s.apisOrder[s.currentPriority] : std::string(api);
    ++s.currentPriority;
    platform::trace("showRewardAd " + std::string(key) + " " + network);
    s.file(key, finishFunc);
    if (network == IRON_SOURCE && s.iron) {
        s.ironSuccess = false;
        bool available = s.iron->isRewardedVideoAvailable();
        platform::trace(std::string("IRON REWARD AVAILABILITY ") + (available ? "true" : "false"));
        if (available)
            return s.showIronVideo();
        s.iron->addEventListener(MediationEvent::REWARDED_VIDEO_AVAILABILITY_CHANGED, &s,
                                 &AdService::videoAvailabilityChanged);
        platform::Loop& loop = platform::Loop::current();
        // An earlier request may have left its timer running; cancelling it keeps one timer at a
        // time.
        loop.cancel(s.adTimeout);
        s.adTimeout = loop.schedule(AD_TIMEOUT_MS, &s, [&s] { s.videoTimedOut(); });
        return;
    }
    // Reached where init set no mediation object. The string from nextApi lives until the nested
    // call returns, so the view of it stays valid.
    if (network == IRON_SOURCE)
        return showRewardAd(key, finishFunc, s.nextApi());
    // The other networks cannot show anything here: the next one is tried.
    s.videoFallThrough();
}

// Steps through the order as showRewardAd does, but sets no timer: an interstitial that is not
// ready is loaded, and the request waits for the ready or load-failed event.
void MobileAd::showAd(std::string_view key, FinishFunc finishFunc, std::string_view api)
{
    AdService& s = started();
    if (s.currentPriority == s.apisOrder.size()) {
        platform::trace("No ad");
        s.deliver(finishFunc, false);
        return;
    }
    std::string network = api == AUTO ? s.apisOrder[s.currentPriority] : std::string(api);
    ++s.currentPriority;
    platform::trace("showAd " + std::string(key) + " " + network);
    s.file(key, finishFunc);
    if (network == IRON_SOURCE && s.iron) {
        s.ironSuccess = false;
        if (s.iron->isInterstitialReady())
            return s.showIronInterstitial();
        platform::trace("LOAD IRON AD");
        s.iron->addEventListener(MediationEvent::INTERSTITIAL_AD_READY, &s, &AdService::interstitialReady);
        s.iron->addEventListener(MediationEvent::INTERSTITIAL_AD_LOAD_FAILED, &s, &AdService::interstitialLoadFailed);
        s.iron->loadInterstitial();
        return;
    }
    if (network == IRON_SOURCE)
        return showAd(key, finishFunc, s.nextApi());
    s.interstitialFallThrough();
}

void MobileAd::pauseIron()
{
    if (AdService* s = service(); s && s->iron)
        s->iron->onPause();
}

void MobileAd::resumeIron()
{
    if (AdService* s = service(); s && s->iron)
        s->iron->onResume();
}

// The zones stay empty, since init reads them only for MOPUB.
MobileAd::Network MobileAd::ironSourceInit(std::string_view androidID, std::string_view iosID,
                                           std::optional<std::vector<std::string>> adUnits)
{
    return {std::string(IRON_SOURCE), std::string(androidID), std::string(iosID), std::move(adUnits), {}};
}

MobileAd::Zone MobileAd::createZone(std::string_view key, std::string_view androidZone, std::string_view iosZone)
{
    return {std::string(key), std::string(androidZone), std::string(iosZone)};
}

platform::EventDispatcher* MobileAd::dispatcher() { return service(); }

// Searches with find rather than operator[], so asking for an unknown key or network adds no
// entry.
std::string MobileAd::zoneOf(std::string_view key, std::string_view api)
{
    AdService* s = service();
    if (!s)
        return {};
    auto placement = s->zones.find(key);
    if (placement == s->zones.end())
        return {};
    auto zone = placement->second.zones.find(api);
    return zone == placement->second.zones.end() ? std::string() : zone->second;
}

} // namespace com::quorvane
