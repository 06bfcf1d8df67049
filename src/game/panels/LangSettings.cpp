/*
 * Runs the settings panel on top of the shared sound settings: quitting goes through a confirm
 * window, and a sign-out goes through the game-services wrapper. A sign-out locks the buttons and
 * shows the loading overlay until a success or failure event arrives, and both answers share one
 * clean-up. Closing is the subtle part: a destroy event that names no next panel is stopped and
 * sent again with the in-game menu as its target, and only that second event does the real
 * clean-up.
 */
#include "game/panels/LangSettings.h"

#include "engine/display/Engine.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/lexora/LangController.h"
#include "engine/utils/AsyncLoader.h"
#include "engine/utils/QVSoundController.h"
#include "engine/utils/Utils.h"
#include "game/panels/HintSettings.h"
#include "game/panels/PanelButtons.h"
#include "game/shell/ResetWindow.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/services/GameServicesEvent.h"
#include "services/GameServicesWrapper.h"

namespace Runequay {

using com::quorvane::display::Engine;
using com::quorvane::display::events::EngineEvent;
using com::quorvane::lexora::LangController;
using com::quorvane::utils::AsyncLoader;
using com::quorvane::utils::QVSoundController;
using platform::GameServicesEvent;

PLATFORM_DEFINE_CLASS(LangSettings, "Runequay::LangSettings", com::quorvane::ext::SettingsSound::staticClass())

LangSettings::LangSettings()
    : SettingsSound(&com::quorvane::utils::Utils::stringToClass("Settings_GD"), "hudhit"),
      _quitbtn(*getInner("quitbtn", false, true)), _restorebtn(*getInner("restorebtn", false, true)),
      _gameservicebtn(*getInner("gameservicebtn", false, true))
{
    // Purchases are consumed at once, so there is nothing to restore.
    if (auto* clip = dynamic_cast<platform::MovieClip*>(_restorebtn.operator->()))
        clip->gotoAndStop(1);
    // The sign-out button and its text start hidden and appear only through offerSignOut, so a
    // player who is not signed in does not see them.
    for (std::string_view hidden : {"restorebtn", "restoretxt", "gameservicebtn", "gameservicetxt"})
        getInner(hidden)->setVisible(false);
    // Services that are ready are asked at once, and services still starting are asked when their
    // event comes. Neither case promises the button, since offerSignOut checks the sign-in itself.
    if (GameServicesWrapper::initialized())
        offerSignOut();
    else if (GameServicesWrapper::available())
        GameServicesWrapper::addEventListener(GameServicesEvent::INITIALISED, this, &LangSettings::onGameServicesReady);
    LangController::bind(this, &LangSettings::updateText);
    _quitbtn->addEventListener(platform::MouseEvent::CLICK, this, &LangSettings::onClick);
    _restorebtn->addEventListener(platform::MouseEvent::CLICK, this, &LangSettings::onClick);
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &LangSettings::onAdded);
    addEventListener(EngineEvent::DESTROY, this, &LangSettings::onDestroy);
}

void LangSettings::onAdded(platform::Event& e)
{
    if (e.target() != this)
        return;
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &LangSettings::onAdded);
    Engine::resizeDisplayObject(*this);
}

void LangSettings::onGameServicesReady(platform::Event&)
{
    GameServicesWrapper::removeEventListener(GameServicesEvent::INITIALISED, this, &LangSettings::onGameServicesReady);
    offerSignOut();
}

void LangSettings::offerSignOut()
{
    if (!GameServicesWrapper::isSignedIn())
        return;
    _gameservicebtn->setVisible(true);
    getInner("gameservicetxt")->setVisible(true);
    // The click listener is added here and not in the constructor, so the button reacts only once
    // it has been offered.
    _gameservicebtn->addEventListener(platform::MouseEvent::CLICK, this, &LangSettings::onClick);
    updateText();
}

void LangSettings::updateText()
{
    LangController::setText(*this, std::nullopt, "music", "sfx", "close", "restart", "restore");
    // The label is set even while it is hidden, so it is already in the right language when
    // offerSignOut shows it.
    LangController::setTextDirect(*getInner("gameservicetxt"), "gpsignout");
}

void LangSettings::disableButtons()
{
    SettingsSound::disableButtons();
    for (auto* button : {&_quitbtn, &_restorebtn, &_gameservicebtn})
        panels::takeTouches(**button, false);
}

void LangSettings::enableButtons()
{
    SettingsSound::enableButtons();
    for (auto* button : {&_quitbtn, &_restorebtn, &_gameservicebtn})
        panels::takeTouches(**button, true);
}

void LangSettings::onClick(platform::MouseEvent& e)
{
    QVSoundController::playSound("hudhit");
    auto* clicked = e.currentTarget();
    // Buttons are told apart by identity here, so their names in the graphic do not matter to this
    // handler.
    if (clicked == _quitbtn.operator->()) {
        createReset(&ResetWindow::staticClass());
    } else if (clicked == _gameservicebtn.operator->()) {
        disableButtons();
        AsyncLoader::show();
        // The flag and both listeners are in place before signOut is called, so an answer that
        // comes during the call itself is still handled.
        _waitingForGameServices = true;
        // A failed sign-out is reported as a failed sign-in.
        GameServicesWrapper::addEventListener(GameServicesEvent::SIGNOUT_SUCCESS, this, &LangSettings::onSignedOut);
        GameServicesWrapper::addEventListener(GameServicesEvent::SIGNIN_FAILED, this, &LangSettings::onSignOutFailed);
        GameServicesWrapper::signOut();
    }
}

void LangSettings::onSignedOut(platform::Event& e)
{
    // Reuses the failure path to drop both listeners, hide the overlay and free the buttons. The
    // panel then closes without naming a next one, which onDestroy turns into a return to the
    // in-game menu.
    onSignOutFailed(e);
    _gameservicebtn->setVisible(false);
    getInner("gameservicetxt")->setVisible(false);
    destroy();
}

void LangSettings::onSignOutFailed(platform::Event&)
{
    stopWaiting();
    AsyncLoader::hide();
    enableButtons();
}

void LangSettings::stopWaiting()
{
    _waitingForGameServices = false;
    GameServicesWrapper::removeEventListener(GameServicesEvent::SIGNOUT_SUCCESS, this, &LangSettings::onSignedOut);
    GameServicesWrapper::removeEventListener(GameServicesEvent::SIGNIN_FAILED, this, &LangSettings::onSignOutFailed);
}

void LangSettings::onDestroy(EngineEvent& e)
{
    // A plain close goes back to the in-game menu; the HUD must hear that one instead.
    if (e.initiatingObject().isMissing()) {
        // Listeners that come after this one do not see the event without a target. The new event
        // carries the menu's class and enters this handler again, now passing the test, so the
        // redirect happens once. The listeners must stay on until then, which is why this branch
        // returns before any clean-up.
        e.stopImmediatePropagation();
        dispatchEvent(EngineEvent(EngineEvent::DESTROY, platform::Value(HintSettings::staticClass())));
        return;
    }
    removeEventListener(EngineEvent::DESTROY, this, &LangSettings::onDestroy);
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &LangSettings::onAdded);
    GameServicesWrapper::removeEventListener(GameServicesEvent::INITIALISED, this, &LangSettings::onGameServicesReady);
    for (auto* button : {&_quitbtn, &_restorebtn, &_gameservicebtn})
        (*button)->removeEventListener(platform::MouseEvent::CLICK, this, &LangSettings::onClick);
    // Closed by Back while game services were asked: nothing will hide the overlay but us.
    if (_waitingForGameServices)
        AsyncLoader::hide();
    // Has to follow the overlay test, because it clears the flag that the test reads. It also
    // drops the sign-out listeners, so a late answer no longer reaches the closed panel.
    stopWaiting();
    // A confirm window still open is cancelled, so that it lets go of its texts.
    for (std::size_t i = numChildren(); i-- > 0;)
        if (auto* window = dynamic_cast<ResetWindow*>(&getChildAt(i)))
            window->dispatchEvent(EngineEvent(EngineEvent::DESTROY));
    LangController::unbind(this, &LangSettings::updateText);
}

} // namespace Runequay
