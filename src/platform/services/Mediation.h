#pragma once
// The ad-mediation extension: rewarded videos and interstitials from one shared instance, whose
// answers are MediationEvents on a later turn. Only the phones have it; there the ads are the
// sandbox's test ads.

#include "platform/core/EventDispatcher.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class MediationSandbox;

class Mediation : public EventDispatcher {
public:
    [[nodiscard]] static bool isSupported();
    /// The shared instance of the run; throws std::logic_error where it is not supported.
    [[nodiscard]] static Mediation& getInstance();

    Mediation();
    ~Mediation() override;

    void setAdaptersDebug(bool on) noexcept { _adaptersDebug = on; }
    /// Starts the ad units under the application key; only the first call counts.
    void init(std::string_view appKey, const std::vector<std::string>& adUnits);
    void shouldTrackNetworkState(bool on) noexcept { _tracksNetworkState = on; }

    void onPause();
    void onResume();

    [[nodiscard]] bool isRewardedVideoAvailable() const;
    void showRewardedVideo(std::string_view placement);
    [[nodiscard]] bool isInterstitialReady() const;
    void loadInterstitial();
    void showInterstitial(std::string_view placement = {});

    /// What the extension was told, for tests.
    [[nodiscard]] bool initialised() const noexcept { return _initialised; }
    [[nodiscard]] const std::string& appKey() const noexcept { return _appKey; }
    [[nodiscard]] const std::vector<std::string>& adUnits() const noexcept { return _adUnits; }
    [[nodiscard]] bool hasAdUnit(std::string_view unit) const;
    [[nodiscard]] bool adaptersDebug() const noexcept { return _adaptersDebug; }
    [[nodiscard]] bool tracksNetworkState() const noexcept { return _tracksNetworkState; }
    [[nodiscard]] bool paused() const noexcept { return _paused; }

    /// The test ads behind the extension.
    [[nodiscard]] MediationSandbox& sandbox() noexcept { return *_sandbox; }

private:
    bool _initialised = false;
    std::string _appKey;
    std::vector<std::string> _adUnits;
    bool _adaptersDebug = true;
    bool _tracksNetworkState = true;
    bool _paused = false;
    Ref<MediationSandbox> _sandbox;
};

} // namespace platform
