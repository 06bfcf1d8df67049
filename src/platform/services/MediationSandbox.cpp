/*
 * Plays the ad network with timers on the platform's loop and sheets in one slot. An accepted show
 * marks `_showing` at once, opens its sheet after the latency, and goes back to `Nothing` on close
 * or late failure, so a second show is refused meanwhile. The video's remaining time lives in
 * `_leftMs`, which the countdown lowers and which closing reads to decide whether a reward is
 * still due. Events go out through `send`, which falls silent once the extension has detached.
 */
#include "platform/services/MediationSandbox.h"

#include "platform/device/Device.h"
#include "platform/runtime/Platform.h"
#include "platform/services/Mediation.h"
#include "platform/services/MediationEvent.h"
#include "platform/services/NetworkInfo.h"
#include "platform/services/SystemSheet.h"

#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

constexpr std::string_view REWARDED_UNIT = "rewardedvideo";
constexpr std::string_view INTERSTITIAL_UNIT = "interstitial";
constexpr std::string_view VIDEO_NOTE = "TEST MODE \u2014 a test video, not a real ad";
constexpr std::string_view AD_NOTE = "TEST MODE \u2014 a test ad, not a real one";

// The description goes in unescaped, so it must hold no quotes or backslashes; the callers here
// pass fixed text.
std::string error(int code, std::string_view description)
{
    return "{\"error_code\":" + std::to_string(code) + ",\"error_description\":\"" + std::string(description) + "\"}";
}

} // namespace

MediationSandbox::MediationSandbox(Mediation& mediation) : _mediation(&mediation) {}

MediationSandbox::~MediationSandbox() = default;

void MediationSandbox::detach() noexcept
{
    _mediation = nullptr;
    _sheet.close();
}

void MediationSandbox::setVideoAvailable(bool on)
{
    Platform::current().loop().schedule(_latency, this, [this, on] {
        // The flag changes together with the event, so a query before the latency has passed still
        // gives the old value.
        _videoAvailable = on;
        send(MediationEvent::REWARDED_VIDEO_AVAILABILITY_CHANGED, on ? "true" : "false");
    });
}

int MediationSandbox::secondsLeft() const { return _showing == Showing::Video ? int(std::ceil(_leftMs / TICK_MS)) : 0; }

void MediationSandbox::press(std::string_view button)
{
    _sheet.press(button, "The test ads show no sheet to press " + std::string(button) + " on");
}

void MediationSandbox::started()
{
    // The first video arrives once the network has been asked, if there is a network to ask.
    if (_mediation->hasAdUnit(REWARDED_UNIT) && networkUp())
        setVideoAvailable(true);
}

void MediationSandbox::pause()
{
    _paused = true;
    // Drops the step under way but keeps `_leftMs`: paused 600 ms into a step with 3000 ms left,
    // the video resumes at 3000 ms and waits a full step again.
    cancel(_countdown);
}

void MediationSandbox::resume()
{
    _paused = false;
    if (_showing == Showing::Video && _leftMs > 0 && !_lateFailure)
        _countdown = Platform::current().loop().schedule(TICK_MS, this, [this] { tick(); });
}

void MediationSandbox::showVideo(std::string_view placement)
{
    // Taken before the checks, so a scripted failure is used up even by a show refused for another
    // reason.
    ShowFailure failure = std::exchange(_nextFailure, ShowFailure::None);
    if (!canShowVideo())
        return sendLater(MediationEvent::REWARDED_VIDEO_AD_SHOW_FAILED, error(509, "Show Fail - No ads to show"));
    if (failure == ShowFailure::BeforeOpening)
        return sendLater(MediationEvent::REWARDED_VIDEO_AD_SHOW_FAILED, error(520, "Show Fail - Internal error"));
    // Claimed now rather than on opening, so a second show during the latency is refused with 509.
    _showing = Showing::Video;
    _placement = placement;
    Platform::current().loop().schedule(_latency, this, [this, failure] { openVideo(failure); });
}

void MediationSandbox::loadInterstitial()
{
    // The exchange stands first so that the scripted failure is consumed whatever the ad unit or
    // network says. The outcome is fixed now; only its report waits for the latency.
    bool fail = std::exchange(_failNextLoad, false) || !_mediation->hasAdUnit(INTERSTITIAL_UNIT) || !networkUp();
    Platform::current().loop().schedule(_latency, this, [this, fail] {
        if (fail)
            return send(MediationEvent::INTERSTITIAL_AD_LOAD_FAILED, error(510, "Load Fail - No ads to load"));
        _interstitialReady = true;
        send(MediationEvent::INTERSTITIAL_AD_READY);
    });
}

void MediationSandbox::showInterstitial(std::string_view placement)
{
    if (!_interstitialReady || _showing != Showing::Nothing)
        return sendLater(MediationEvent::INTERSTITIAL_AD_SHOW_FAILED, error(509, "Show Fail - No ads to show"));
    _interstitialReady = false;
    _showing = Showing::Interstitial;
    Platform::current().loop().schedule(_latency, this, [this, p = std::string(placement)] { openInterstitial(p); });
}

void MediationSandbox::send(std::string_view type, std::string data)
{
    // The temporary reference keeps the extension alive while listeners run, in case one of them
    // releases it.
    if (_mediation)
        Ref<Mediation>(*_mediation)->dispatchEvent(MediationEvent(type, std::move(data)));
}

void MediationSandbox::sendLater(std::string_view type, std::string data)
{
    // Even without a delay the answer comes from the loop, after the caller has returned; the type
    // is copied because a view might not last until then.
    Platform::current().loop().schedule(0, this, [this, t = std::string(type), d = std::move(data)] { send(t, d); });
}

bool MediationSandbox::networkUp() const { return NetworkInfo::networkInfo().isConnected(); }

bool MediationSandbox::canShowVideo() const
{
    return _mediation && _mediation->hasAdUnit(REWARDED_UNIT) && _videoAvailable && _showing == Showing::Nothing &&
           networkUp();
}

void MediationSandbox::openVideo(ShowFailure failure)
{
    Ref<SystemSheet> sheet = make<SystemSheet>("Test Video");
    sheet->setTestNote(std::string(VIDEO_NOTE));
    sheet->addButton("Close", [this] { closeVideo(); });
    _leftMs = VIDEO_MS;
    _sheet.show(sheet);
    showCountdown();
    send(MediationEvent::REWARDED_VIDEO_AD_OPENED);
    // A video bound to fail gets the failure timer instead of a countdown, and a pause does not
    // stop that timer. If the game is already paused, the first step waits for `resume`.
    if (failure == ShowFailure::AfterOpening)
        _lateFailure = Platform::current().loop().schedule(LATE_FAILURE_MS, this, [this] { failOpenVideo(); });
    else if (!_paused)
        _countdown = Platform::current().loop().schedule(TICK_MS, this, [this] { tick(); });
}

void MediationSandbox::failOpenVideo()
{
    _lateFailure = 0;
    _showing = Showing::Nothing;
    _sheet.close();
    send(MediationEvent::REWARDED_VIDEO_AD_SHOW_FAILED, error(520, "Show Fail - The video stopped playing"));
}

void MediationSandbox::tick()
{
    _countdown = 0;
    // From 5000 the fifth step reaches 0, which ends the video; the sheet stays up until it is
    // closed.
    _leftMs = std::max(0.0, _leftMs - TICK_MS);
    showCountdown();
    if (_leftMs > 0)
        _countdown = Platform::current().loop().schedule(TICK_MS, this, [this] { tick(); });
    else
        videoWatched();
}

void MediationSandbox::videoWatched()
{
    if (_rewardDelay <= 0)
        return reward();
    _rewardTimer = Platform::current().loop().schedule(_rewardDelay, this, [this] { reward(); });
}

void MediationSandbox::reward()
{
    _rewardTimer = 0;
    // A delayed reward may find the sheet closed or an interstitial in its place. The message is
    // changed only for a video, yet the event goes out regardless.
    if (SystemSheet* sheet = _sheet.get(); sheet && _showing == Showing::Video)
        sheet->setMessage("Reward earned. Close the video to go back to the game.");
    send(MediationEvent::REWARDED_VIDEO_AD_REWARDED);
}

void MediationSandbox::closeVideo()
{
    // Closed early, the video pays nothing; watched to its end, its reward may still be on the way.
    if (_leftMs > 0)
        cancel(_rewardTimer);
    cancel(_countdown);
    cancel(_lateFailure);
    // The state is reset before the event, so that a listener may ask for the next ad from within
    // it.
    _showing = Showing::Nothing;
    _sheet.close();
    send(MediationEvent::REWARDED_VIDEO_AD_CLOSED);
}

void MediationSandbox::openInterstitial(std::string placement)
{
    Ref<SystemSheet> sheet = make<SystemSheet>("Test Ad");
    sheet->setTestNote(std::string(AD_NOTE));
    sheet->setMessage(placement.empty() ? "An interstitial test ad."
                                        : "An interstitial test ad at \"" + placement + "\".");
    sheet->addButton("Close", [this] { closeInterstitial(); });
    _sheet.show(sheet);
    send(MediationEvent::INTERSTITIAL_AD_OPENED);
    send(MediationEvent::INTERSTITIAL_AD_SHOW_SUCCEEDED);
}

void MediationSandbox::closeInterstitial()
{
    _showing = Showing::Nothing;
    _sheet.close();
    send(MediationEvent::INTERSTITIAL_AD_CLOSED);
}

void MediationSandbox::showCountdown()
{
    SystemSheet* sheet = _sheet.get();
    if (!sheet)
        return;
    // With 2000 ms left of 5000 the progress is 0.6 and the message says 2 seconds.
    sheet->setProgress(1 - _leftMs / VIDEO_MS);
    int seconds = int(std::ceil(_leftMs / TICK_MS));
    sheet->setMessage(seconds > 0 ? "Watch to the end for the reward: " + std::to_string(seconds) +
                                        (seconds == 1 ? " second left." : " seconds left.")
                                  : "The video has ended.");
}

void MediationSandbox::cancel(Loop::TimerId& timer)
{
    // Zero means no timer; the exchange clears the field, so a second cancel does nothing.
    if (timer)
        Platform::current().loop().cancel(std::exchange(timer, 0));
}

} // namespace platform
