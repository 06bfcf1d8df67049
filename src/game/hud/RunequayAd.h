#pragma once
// A rewarded video for diamonds as one call with two answers: "complete" once the diamonds are
// credited, "error" when none will come. It checks the network, offers a retry through native
// alerts and waits briefly for a reward that arrives after the video has closed. One request runs
// at a time: a call during a request joins it, and every caller hears its one answer.

#include "engine/utils/StaticEvents.h"
#include "platform/core/EventDispatcher.h"

#include <string_view>

namespace Runequay {

class RunequayAd : public com::quorvane::utils::StaticEvents<RunequayAd> {
public:
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view ERROR = "error";
    static constexpr std::string_view PLACEMENT = "DefaultRewardedVideo";
    /// How long a reward may come after its video has closed.
    static constexpr double LATE_REWARD_MS = 1000;

    RunequayAd() = delete;

    static void init();
    /// Shows a video worth `rewardAmount` diamonds; ignored while a request runs.
    static void watchAd(unsigned rewardAmount);
    /// Ends the request in progress, if any, with "error".
    static void onFailure();
    /// The diamonds of the request in progress; 0 when none runs.
    [[nodiscard]] static unsigned rewardAmount();

    /// The dispatcher of "complete" and "error", made on first use and kept for the run.
    [[nodiscard]] static platform::EventDispatcher& instance() { return dispatcher(); }

private:
    friend StaticEvents<RunequayAd>;
    [[nodiscard]] static platform::EventDispatcher& dispatcher();
};

} // namespace Runequay
