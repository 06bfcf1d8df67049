#pragma once
// The test ads of a simulated phone. A rewarded video is a sheet with a countdown that pays when
// watched to its end and may be closed early; an interstitial is a sheet with a close button.
// Everything answers on a later turn. Tests script it through the hooks below.

#include "platform/core/Loop.h"
#include "platform/core/Object.h"
#include "platform/services/SheetSlot.h"

#include <string>
#include <string_view>

namespace platform {

class Mediation;

class MediationSandbox : public Object {
public:
    /// How long a test video runs, and the countdown's step.
    static constexpr double VIDEO_MS = 5000;
    static constexpr double TICK_MS = 1000;
    /// How long after opening a show that was told to fail late gives up.
    static constexpr double LATE_FAILURE_MS = 1000;

    enum class ShowFailure : uint8_t { None, BeforeOpening, AfterOpening };

    explicit MediationSandbox(Mediation& mediation);
    ~MediationSandbox() override;

    /// How long the ad network takes to answer, in milliseconds.
    [[nodiscard]] double latency() const noexcept { return _latency; }
    void setLatency(double ms) noexcept { _latency = ms; }
    /// How long after a video was watched to its end its reward arrives.
    [[nodiscard]] double rewardDelay() const noexcept { return _rewardDelay; }
    void setRewardDelay(double ms) noexcept { _rewardDelay = ms; }
    /// The network reports the availability on a later turn, even when it did not change.
    void setVideoAvailable(bool on);
    /// The next show fails, before or after it opened.
    void failNextShow(ShowFailure when) noexcept { _nextFailure = when; }
    void failNextLoad() noexcept { _failNextLoad = true; }

    [[nodiscard]] bool videoAvailable() const noexcept { return _videoAvailable; }
    [[nodiscard]] bool interstitialReady() const noexcept { return _interstitialReady; }

    [[nodiscard]] bool sheetOpen() const noexcept { return _sheet.isOpen(); }
    [[nodiscard]] std::string sheetTitle() const { return _sheet.title(); }
    [[nodiscard]] std::string sheetMessage() const { return _sheet.message(); }
    /// Whole seconds left of the video shown; 0 once it has run to its end.
    [[nodiscard]] int secondsLeft() const;
    /// The placement of the last video that was shown.
    [[nodiscard]] const std::string& placement() const noexcept { return _placement; }
    /// Taps a button of the open sheet ("Close"); throws std::logic_error when there is none.
    void press(std::string_view button);

    // Called by the extension.
    void detach() noexcept;
    void started();
    void pause();
    void resume();
    void showVideo(std::string_view placement);
    void loadInterstitial();
    void showInterstitial(std::string_view placement);

private:
    enum class Showing : uint8_t { Nothing, Video, Interstitial };

    void send(std::string_view type, std::string data = {});
    void sendLater(std::string_view type, std::string data = {});
    [[nodiscard]] bool networkUp() const;
    [[nodiscard]] bool canShowVideo() const;
    void openVideo(ShowFailure failure);
    void failOpenVideo();
    void tick();
    void videoWatched();
    void reward();
    void closeVideo();
    void openInterstitial(std::string placement);
    void closeInterstitial();
    void showCountdown();
    void cancel(Loop::TimerId& timer);

    Mediation* _mediation;
    double _latency = 300;
    double _rewardDelay = 0;
    ShowFailure _nextFailure = ShowFailure::None;
    bool _failNextLoad = false;
    bool _videoAvailable = false;
    bool _interstitialReady = false;
    bool _paused = false;
    Showing _showing = Showing::Nothing;
    double _leftMs = 0;
    Loop::TimerId _countdown = 0;
    Loop::TimerId _rewardTimer = 0;
    Loop::TimerId _lateFailure = 0;
    std::string _placement;
    SheetSlot _sheet;
};

} // namespace platform
