/*
 * Holds the settings the game gave and forwards ad queries and requests to a sandbox, which is
 * created with a pointer back to this object. The shared instance lives in the platform's state
 * and is made on first use. `init` must come before ads are expected, since the sandbox looks up
 * the ad units stored there.
 */
#include "platform/services/Mediation.h"

#include "platform/device/Device.h"
#include "platform/runtime/Platform.h"
#include "platform/services/MediationSandbox.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {

struct MediationState {
    RefPtr<Mediation> instance;
};

} // namespace

bool Mediation::isSupported() { return Platform::current().device().isPhone(); }

Mediation& Mediation::getInstance()
{
    if (!isSupported())
        throw std::logic_error("This device has no ad mediation");
    RefPtr<Mediation>& instance = Platform::current().state<MediationState>().instance;
    if (!instance)
        instance = make<Mediation>();
    return *instance;
}

Mediation::Mediation() : _sandbox(make<MediationSandbox>(*this)) {}

// The sandbox is reference-counted and may outlive this object, so its pointer back is cleared
// here.
Mediation::~Mediation() { _sandbox->detach(); }

void Mediation::init(std::string_view appKey, const std::vector<std::string>& adUnits)
{
    if (_initialised)
        return;
    _initialised = true;
    _appKey = appKey;
    _adUnits = adUnits;
    // Comes last because the sandbox reads the ad units at once to decide whether a first video is
    // due.
    _sandbox->started();
}

void Mediation::onPause()
{
    _paused = true;
    _sandbox->pause();
}

void Mediation::onResume()
{
    _paused = false;
    _sandbox->resume();
}

bool Mediation::hasAdUnit(std::string_view unit) const { return std::ranges::find(_adUnits, unit) != _adUnits.end(); }

bool Mediation::isRewardedVideoAvailable() const { return _sandbox->videoAvailable(); }

void Mediation::showRewardedVideo(std::string_view placement) { _sandbox->showVideo(placement); }

bool Mediation::isInterstitialReady() const { return _sandbox->interstitialReady(); }

void Mediation::loadInterstitial() { _sandbox->loadInterstitial(); }

void Mediation::showInterstitial(std::string_view placement) { _sandbox->showInterstitial(placement); }

} // namespace platform
