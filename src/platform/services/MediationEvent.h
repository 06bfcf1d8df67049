/*
 * Pairs an event type with one string of data, which is empty unless the sender gives some.
 * Listeners tell events apart by the type constants; whoever reads the data must parse it, since
 * both the JSON and the booleans travel as text.
 */
#pragma once
// What the ad-mediation extension reports. Failures carry JSON text with `error_code` and
// `error_description`; an availability change carries "true" or "false".

#include "platform/core/Event.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class MediationEvent : public Event {
public:
    static constexpr std::string_view REWARDED_VIDEO_AVAILABILITY_CHANGED = "onRewardedVideoAvailabilityChanged";
    static constexpr std::string_view REWARDED_VIDEO_AD_OPENED = "onRewardedVideoAdOpened";
    // Sent for a refusal before any sheet opens and also for a video that stops after opening; in
    // the second case no closed event follows.
    static constexpr std::string_view REWARDED_VIDEO_AD_SHOW_FAILED = "onRewardedVideoAdShowFailed";
    // May arrive after the closed event when the reward is delayed.
    static constexpr std::string_view REWARDED_VIDEO_AD_REWARDED = "onRewardedVideoAdRewarded";
    static constexpr std::string_view REWARDED_VIDEO_AD_CLOSED = "onRewardedVideoAdClosed";
    static constexpr std::string_view INTERSTITIAL_AD_READY = "onInterstitialAdReady";
    static constexpr std::string_view INTERSTITIAL_AD_LOAD_FAILED = "onInterstitialAdLoadFailed";
    static constexpr std::string_view INTERSTITIAL_AD_SHOW_SUCCEEDED = "onInterstitialAdShowSucceeded";
    static constexpr std::string_view INTERSTITIAL_AD_SHOW_FAILED = "onInterstitialAdShowFailed";
    static constexpr std::string_view INTERSTITIAL_AD_OPENED = "onInterstitialAdOpened";
    static constexpr std::string_view INTERSTITIAL_AD_CLOSED = "onInterstitialAdClosed";

    explicit MediationEvent(std::string_view type, std::string data = {});

    [[nodiscard]] const std::string& data() const noexcept { return _data; }

    [[nodiscard]] std::unique_ptr<Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    std::string _data;
};

} // namespace platform
