#pragma once
// Rewarded videos and interstitials through a priority order of ad networks, of which only the
// mediation network can show anything. A request ends with one call of its finish function: true
// (rewarded, or shown), false (nothing could be shown) or WAIT_REWARD (the video closed before its
// reward came; a later "complete" on the instance says that it came after all).

#include "engine/utils/StaticEvents.h"
#include "platform/core/EventDispatcher.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace com::quorvane {

/// Listener registrations before `init` are ignored.
class MobileAd : public utils::StaticEvents<MobileAd> {
public:
    static constexpr std::string_view WAIT_REWARD = "com.quorvane.MobileAd.WAIT_REWARD";
    static constexpr std::string_view IRON_SOURCE = "com.quorvane.MobileAd.IRON_SOURCE";
    static constexpr std::string_view MOPUB = "com.quorvane.MobileAd.MOPUB";
    static constexpr std::string_view AD_COLONY = "com.quorvane.MobileAd.AD_COLONY";
    static constexpr std::string_view VUNGLE = "com.quorvane.MobileAd.VUNGLE";
    static constexpr std::string_view FYBER = "com.quorvane.MobileAd.FYBER";
    static constexpr std::string_view AUTO = "com.quorvane.MobileAd.AUTO";
    static constexpr std::array<std::string_view, 2> IRON_SOURCE_DEFAULT_UNITS = {"rewardedvideo", "interstitial"};

    /// true, false or the WAIT_REWARD text.
    using Outcome = std::variant<bool, std::string>;
    using FinishFunc = std::function<void(const Outcome& outcome)>;

    /// A placement of the zones network: its key and the zone id on each phone.
    struct Zone {
        std::string key;
        std::string androidZone;
        std::string iosZone;
    };
    /// One network of the priority order. The mediation network reads the application keys and
    /// ad units (none: the default units), the zones network its zones; the others only `api`.
    struct Network {
        std::string api;
        std::string androidID;
        std::string iosID;
        std::optional<std::vector<std::string>> adUnits;
        std::vector<Zone> zones;
    };

    MobileAd() = delete;

    /// Starts the service once, with the networks in their priority order; later calls do nothing.
    static void init(const std::vector<Network>& networks);
    static void showRewardAd(std::string_view key, FinishFunc finishFunc = {}, std::string_view api = AUTO);
    static void showAd(std::string_view key, FinishFunc finishFunc = {}, std::string_view api = AUTO);
    static void pauseIron();
    static void resumeIron();

    [[nodiscard]] static Network ironSourceInit(std::string_view androidID, std::string_view iosID,
                                                std::optional<std::vector<std::string>> adUnits = std::nullopt);
    [[nodiscard]] static Zone createZone(std::string_view key, std::string_view androidZone, std::string_view iosZone);

    /// The instance that sends "complete"; null before `init`.
    [[nodiscard]] static platform::EventDispatcher* instance() { return dispatcher(); }
    /// The zone id filed for a placement and a network; empty when none.
    [[nodiscard]] static std::string zoneOf(std::string_view key, std::string_view api);

private:
    friend utils::StaticEvents<MobileAd>;
    [[nodiscard]] static platform::EventDispatcher* dispatcher();
};

} // namespace com::quorvane
