/*
 * Gives access to the device's game service: it reports availability, checks which service id fits
 * the device and starts that service once. One GameServices object is shared through the
 * platform's state. initialiseService rejects an unfitting id at once with an exception, while
 * success arrives as an INITIALISED event after the sandbox's latency.
 */
#include "platform/services/GameServices.h"

#include "platform/core/Loop.h"
#include "platform/device/Device.h"
#include "platform/runtime/Platform.h"
#include "platform/services/GameServicesEvent.h"
#include "platform/services/GameServicesSandbox.h"
#include "platform/services/GameServicesService.h"

#include <stdexcept>

namespace platform {

namespace {

struct SharedExtension {
    RefPtr<GameServices> object;
    bool coreReady = false;
};

DeviceKind kind() { return Platform::current().device().kind(); }

} // namespace

void GameServices::initialiseCore() { Platform::current().state<SharedExtension>().coreReady = true; }

bool GameServices::isSupported() { return kind() != DeviceKind::Desktop; }

std::string GameServices::version() { return "1.0 (test service)"; }

// Throws where BillingAndroid::create and BillingIos::create return null, so check isSupported()
// first. The reference stays backed by the pointer in the platform's state.
GameServices& GameServices::instance()
{
    if (!isSupported())
        throw std::logic_error("The game-services extension is not supported on this device");
    auto& shared = Platform::current().state<SharedExtension>().object;
    if (!shared)
        shared = make<GameServices>();
    return *shared;
}

int GameServices::googlePlayServicesAvailability() const
{
    // Only Android asks the sandbox; elsewhere the answer is SUCCESS, whatever availability was
    // scripted.
    return kind() == DeviceKind::Android ? GameServicesSandbox::current().availability() : SUCCESS;
}

bool GameServices::isUserRecoverableError(int code) const
{
    return code == SERVICE_MISSING || code == SERVICE_VERSION_UPDATE_REQUIRED || code == SERVICE_DISABLED;
}

void GameServices::showErrorDialog(int code) { GameServicesSandbox::current().showErrorDialog(code); }

bool GameServices::isServiceSupported(std::string_view id) const
{
    // Device and id must match: the Game Center id is refused on Android, and a desktop supports
    // neither.
    return (kind() == DeviceKind::Android && id == GOOGLE_PLAY_GAME_SERVICES) ||
           (kind() == DeviceKind::Ios && id == GAME_CENTER);
}

void GameServices::initialiseService(const GameServicesDescription& description)
{
    if (!isServiceSupported(description.id))
        throw std::invalid_argument("Game service not supported here: " + description.id);
    // A repeated call, during the start or after it, does nothing and brings no second event.
    // _starting covers the latency, when _service is still null.
    if (_service || _starting)
        return;
    _starting = true;
    // The id is copied into the closure because description is the caller's and may be gone when
    // the turn comes.
    Loop::current().schedule(GameServicesSandbox::current().latency(), this, [this, id = description.id] {
        // Created before the dispatch, so the service already exists when listeners hear
        // INITIALISED.
        _service = make<GameServicesService>(id);
        dispatchEvent(GameServicesEvent(GameServicesEvent::INITIALISED));
    });
}

} // namespace platform
