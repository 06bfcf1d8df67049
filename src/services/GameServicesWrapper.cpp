/*
 * Connects the game to the platform's GameServices extension and sends the extension's answers on
 * through one dispatcher. The first init() picks a service and starts it; its handle arrives
 * later, with the INITIALISED event. Sign-in, sign-out and the achievements screen each add
 * listeners just before the request, and the handlers remove them, update the shared WrapperState
 * and resend the event. Callers therefore listen on dispatcher() and read the state through the
 * static getters.
 */
#include "services/GameServicesWrapper.h"

#include "platform/core/Loop.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Platform.h"
#include "platform/services/GameServices.h"
#include "platform/services/GameServicesEvent.h"
#include "platform/services/GameServicesService.h"

namespace Runequay {

using platform::GameServices;
using platform::GameServicesEvent;

namespace {

// Holds the listeners on the extension; one pair per kind of operation.
class GameServicesListeners : public platform::Object {
public:
    void onInitialised(platform::Event& e);
    void onSignInSuccess(platform::Event& e);
    void onSignInFailed(platform::Event& e);
    void onSignOutSuccess(platform::Event& e);
    void onSignOutFailed(platform::Event& e);
    void onAchievementsClosed(platform::Event& e);
};

struct WrapperState {
    platform::RefPtr<platform::EventDispatcher> instance;
    std::string serviceType;
    // Null until the extension reports INITIALISED; the requests test it before use.
    platform::RefPtr<platform::GameServicesService> handle;
    // Says that a service was found and its start requested, which comes before the handle is
    // there.
    bool available = false;
    // A cached answer, refreshed by the event handlers and not by asking the service.
    bool signedIn = false;
    platform::Ref<GameServicesListeners> listeners = platform::make<GameServicesListeners>();
};

// The state belongs to the current Platform, not to this file, so another Platform has its own.
WrapperState& wrapper() { return platform::Platform::current().state<WrapperState>(); }

// Passes an extension event to the game's listeners. The dispatcher is pinned because a listener
// may run code that drops the wrapper's own reference. It must exist by now, which init() ensures
// by creating it before setUp() adds any listener.
void resend(platform::Event& e)
{
    platform::Ref<platform::EventDispatcher> pinned(*wrapper().instance);
    pinned->dispatchEvent(e);
}

// Removes both outcomes together, because one request gets one answer; a listener left behind
// would handle the answer of a later request.
void stopSignInListeners(platform::GameServicesService& s, GameServicesListeners* listeners)
{
    s.removeEventListener(GameServicesEvent::SIGNIN_SUCCESS, listeners, &GameServicesListeners::onSignInSuccess);
    s.removeEventListener(GameServicesEvent::SIGNIN_FAILED, listeners, &GameServicesListeners::onSignInFailed);
}

void stopSignOutListeners(platform::GameServicesService& s, GameServicesListeners* listeners)
{
    s.removeEventListener(GameServicesEvent::SIGNOUT_SUCCESS, listeners, &GameServicesListeners::onSignOutSuccess);
    s.removeEventListener(GameServicesEvent::SIGNIN_FAILED, listeners, &GameServicesListeners::onSignOutFailed);
}

void GameServicesListeners::onInitialised(platform::Event& e)
{
    WrapperState& w = wrapper();
    GameServices& extension = GameServices::instance();
    // Initialisation is answered once, so the listener takes itself off.
    extension.removeEventListener(GameServicesEvent::INITIALISED, this, &GameServicesListeners::onInitialised);
    platform::trace("Game services initialised: " + w.serviceType);
    // The handle and the sign-in state are in place before the event is resent, so a game listener
    // may call signIn() straight from it.
    w.handle = extension.service();
    w.signedIn = w.handle->isSignedIn();
    resend(e);
}

void GameServicesListeners::onSignInSuccess(platform::Event& e)
{
    WrapperState& w = wrapper();
    stopSignInListeners(*w.handle, this);
    // Set before resending, so that listeners reading isSignedIn() see the new state.
    w.signedIn = true;
    resend(e);
}

void GameServicesListeners::onSignInFailed(platform::Event& e)
{
    WrapperState& w = wrapper();
    stopSignInListeners(*w.handle, this);
    w.signedIn = false;
    resend(e);
}

void GameServicesListeners::onSignOutSuccess(platform::Event& e)
{
    WrapperState& w = wrapper();
    stopSignOutListeners(*w.handle, this);
    w.signedIn = false;
    resend(e);
}

void GameServicesListeners::onSignOutFailed(platform::Event& e)
{
    WrapperState& w = wrapper();
    stopSignOutListeners(*w.handle, this);
    w.signedIn = true;
    resend(e);
}

void GameServicesListeners::onAchievementsClosed(platform::Event& e)
{
    // Removed on each closing, to match displayAchievements(), which adds it on each showing.
    wrapper().handle->achievements().removeEventListener(GameServicesEvent::ACHIEVEMENTS_UI_CLOSED, this,
                                                         &GameServicesListeners::onAchievementsClosed);
    resend(e);
}

// Looks for a usable service and starts it. Each early return leaves available() false and the
// handle null, so later sign-in requests get the not-ready answer.
void setUp(WrapperState& w)
{
    w.available = false;
    GameServices::initialiseCore();
    if (!GameServices::isSupported())
        return;
    GameServices& extension = GameServices::instance();
    platform::trace("Game services supported, version " + GameServices::version());

    int code = extension.googlePlayServicesAvailability();
    if (code != GameServices::SUCCESS) {
        // Errors the user can put right get the extension's dialog; the rest are only traced. Both
        // end the setup, and nothing here tries again afterwards.
        if (extension.isUserRecoverableError(code))
            extension.showErrorDialog(code);
        else
            platform::trace("Warning: Google Play Services aren't available on this device");
        return;
    }
    platform::trace("Google Play Services are Available");
    platform::GameServicesDescription description;
    // Google Play is asked first, so it wins where both are supported; Game Center gets no
    // environment.
    if (extension.isServiceSupported(GameServices::GOOGLE_PLAY_GAME_SERVICES)) {
        description.id = GameServices::GOOGLE_PLAY_GAME_SERVICES;
        description.environment = "production";
    } else if (extension.isServiceSupported(GameServices::GAME_CENTER)) {
        description.id = GameServices::GAME_CENTER;
    } else {
        return;
    }
    w.serviceType = description.id;
    w.available = true;
    // Added before the start is requested, so that the answer cannot be missed.
    extension.addEventListener(GameServicesEvent::INITIALISED, &w.listeners.get(),
                               &GameServicesListeners::onInitialised);
    extension.initialiseService(description);
}

// The answer of a request that the service cannot take yet: on a later turn, like any answer.
void answerNotReady()
{
    // The lambda keeps its own reference, so the dispatcher lives until the answer is sent.
    platform::Ref<platform::EventDispatcher> pinned(*wrapper().instance);
    platform::Loop::current().schedule(
        0, &pinned.get(), [pinned] { pinned->dispatchEvent(GameServicesEvent(GameServicesEvent::SIGNIN_FAILED)); });
}

} // namespace

// Asking for the dispatcher starts the services if nothing has yet, so a caller can add its
// listeners without calling init() first.
platform::EventDispatcher& GameServicesWrapper::dispatcher()
{
    init();
    return *wrapper().instance;
}

void GameServicesWrapper::init()
{
    WrapperState& w = wrapper();
    // The dispatcher doubles as the mark that setup was tried: later calls do nothing, even when
    // no service was found.
    if (w.instance)
        return;
    // Must come before setUp(), because events from the extension are resent through it.
    w.instance = platform::make<platform::EventDispatcher>();
    setUp(w);
}

// Does not call init(), so it is false until something else has.
bool GameServicesWrapper::available() { return wrapper().available; }

bool GameServicesWrapper::initialized() { return static_cast<bool>(wrapper().handle); }

bool GameServicesWrapper::isSignedIn() { return wrapper().signedIn; }

std::string GameServicesWrapper::serviceType() { return wrapper().serviceType; }

void GameServicesWrapper::signIn(bool silently)
{
    init();
    WrapperState& w = wrapper();
    // With no handle yet, the caller still gets an event, SIGNIN_FAILED, and no listeners are
    // added to a service.
    if (!w.handle)
        return answerNotReady();
    GameServicesListeners* listeners = &w.listeners.get();
    // Listeners go on before the request, in case the service answers during the call.
    w.handle->addEventListener(GameServicesEvent::SIGNIN_SUCCESS, listeners, &GameServicesListeners::onSignInSuccess);
    w.handle->addEventListener(GameServicesEvent::SIGNIN_FAILED, listeners, &GameServicesListeners::onSignInFailed);
    w.handle->signIn(silently);
}

void GameServicesWrapper::signOut()
{
    init();
    WrapperState& w = wrapper();
    if (!w.handle)
        return answerNotReady();
    GameServicesListeners* listeners = &w.listeners.get();
    w.handle->addEventListener(GameServicesEvent::SIGNOUT_SUCCESS, listeners, &GameServicesListeners::onSignOutSuccess);
    w.handle->addEventListener(GameServicesEvent::SIGNIN_FAILED, listeners, &GameServicesListeners::onSignOutFailed);
    w.handle->signOut();
}

// Does not start the services: an unlock that comes before the handle, or without achievement
// support, is dropped and not kept for later.
void GameServicesWrapper::achievementUnlock(std::string_view id)
{
    WrapperState& w = wrapper();
    if (w.handle && w.handle->achievements().isSupported())
        w.handle->achievements().unlock(id);
}

void GameServicesWrapper::displayAchievements()
{
    WrapperState& w = wrapper();
    // Returns with no event sent, so a caller must not wait for ACHIEVEMENTS_UI_CLOSED without
    // checking initialized() first.
    if (!w.handle || !w.handle->achievements().isSupported())
        return;
    platform::GameServicesAchievements& achievements = w.handle->achievements();
    achievements.addEventListener(GameServicesEvent::ACHIEVEMENTS_UI_CLOSED, &w.listeners.get(),
                                  &GameServicesListeners::onAchievementsClosed);
    achievements.show();
}

} // namespace Runequay
