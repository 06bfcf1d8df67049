#include "game/hud/RunequayAd.h"

#include "engine/utils/AsyncLoader.h"
#include "game/registry/ENUM.h"
#include "platform/core/Loop.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Platform.h"
#include "services/MobileAd.h"
#include "services/QVAlert.h"
#include "services/QVMonitor.h"

#include <stdexcept>
#include <string>

namespace Runequay {

using com::quorvane::MobileAd;
using com::quorvane::utils::AsyncLoader;
using com::quorvane::utils::QVAlert;
using com::quorvane::utils::QVMonitor;

namespace {

// The dispatcher of the answers and the owner of the request in progress. Every answer of the
// ad service or of an alert carries the request it belongs to: one that arrives after its
// request ended is dropped.
class AdRequests : public platform::EventDispatcher {
public:
    void start(unsigned amount)
    {
        _amount = amount;
        ++_request;
        AsyncLoader::show();
        attempt();
    }

    void fail()
    {
        if (_amount)
            giveUp();
        else
            dispatchEvent(platform::Event(std::string(RunequayAd::ERROR)));
    }

    [[nodiscard]] unsigned amount() const noexcept { return _amount; }

private:
    using Step = void (AdRequests::*)();

    /// A function that runs `step` only while this request is still the one in progress.
    std::function<void()> later(Step step)
    {
        return [self = platform::Weak<AdRequests>(this), request = _request, step] {
            AdRequests* requests = self.get();
            if (requests && requests->_amount && requests->_request == request)
                (requests->*step)();
        };
    }

    void attempt()
    {
        // Without a monitor nothing is known of the network: no video can be asked for.
        if (QVMonitor::initialized() && QVMonitor::isConnected()) {
            MobileAd::showRewardAd(RunequayAd::PLACEMENT, [self = platform::Weak<AdRequests>(this),
                                                           request = _request](const MobileAd::Outcome& outcome) {
                AdRequests* requests = self.get();
                if (requests && requests->_amount && requests->_request == request)
                    requests->onResult(outcome);
            });
            return;
        }
        offerRetry("No Network Connection", "Must have an active network connection in order to watch ads",
                   "Warning: No netwrok connection -> no gems");
    }

    void offerRetry(const std::string& title, const std::string& message, std::string_view unsupported)
    {
        if (!QVAlert::showAlert(title, message, "OK", later(&AdRequests::giveUp), "Try Again",
                                later(&AdRequests::attempt))) {
            platform::trace(unsupported);
            giveUp();
        }
    }

    void onResult(const MobileAd::Outcome& outcome)
    {
        if (const bool* rewarded = std::get_if<bool>(&outcome)) {
            *rewarded ? credit() : giveUp();
            return;
        }
        if (std::get<std::string>(outcome) != MobileAd::WAIT_REWARD) {
            giveUp();
            return;
        }
        MobileAd::addEventListener(platform::Event::COMPLETE, this, &AdRequests::onLateReward);
        _lateReward =
            platform::Loop::current().schedule(RunequayAd::LATE_REWARD_MS, this, later(&AdRequests::noReward));
    }

    void onLateReward(platform::Event&)
    {
        if (!_lateReward)
            return;
        stopWaiting();
        credit();
    }

    void noReward()
    {
        _lateReward = 0;
        MobileAd::removeEventListener(platform::Event::COMPLETE, this, &AdRequests::onLateReward);
        offerRetry("Ad failure", "Failed to fetch ad", "Warning: Failed to fetch ad -> no gems");
    }

    void stopWaiting()
    {
        MobileAd::removeEventListener(platform::Event::COMPLETE, this, &AdRequests::onLateReward);
        platform::Loop::current().cancel(_lateReward);
        _lateReward = 0;
    }

    void credit()
    {
        int amount = static_cast<int>(end());
        ENUM::alterDiamonds(amount, true);
        dispatchEvent(platform::Event(std::string(RunequayAd::COMPLETE)));
    }

    void giveUp()
    {
        end();
        dispatchEvent(platform::Event(std::string(RunequayAd::ERROR)));
    }

    /// Closes the request, so that a handler of its answer may start the next one.
    unsigned end()
    {
        stopWaiting();
        AsyncLoader::hide();
        ++_request;
        return std::exchange(_amount, 0);
    }

    unsigned _amount = 0;
    uint64_t _request = 0;
    platform::Loop::TimerId _lateReward = 0;
};

struct AdState {
    platform::RefPtr<AdRequests> requests;
};

AdRequests& requests()
{
    AdState& s = platform::Platform::current().state<AdState>();
    if (!s.requests)
        s.requests = platform::make<AdRequests>();
    return *s.requests;
}

} // namespace

void RunequayAd::init() { (void)requests(); }

void RunequayAd::watchAd(unsigned rewardAmount)
{
    if (rewardAmount == 0)
        throw std::invalid_argument("A video must be worth some diamonds");
    AdRequests& r = requests();
    // A second button pressed meanwhile waits for the same answer.
    if (r.amount())
        return;
    r.start(rewardAmount);
}

void RunequayAd::onFailure() { requests().fail(); }

unsigned RunequayAd::rewardAmount() { return requests().amount(); }

platform::EventDispatcher& RunequayAd::dispatcher() { return requests(); }

} // namespace Runequay
