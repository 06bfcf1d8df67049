/*
 * Runs the main menu and the sign-in to the game services. The first menu of a run starts a silent
 * sign-in once the services are ready; later ones only show the present state when built.
 * startSignIn locks the menu, and onSilentSuccess, onSilentFailure or, after a visible attempt,
 * onNonSilentDone unlocks it, with _inLoginProcess true in between. The background is added by
 * updateExternalGraphics, which the constructor calls for later menus but not for the first.
 * play() ends the menu: it takes the listeners off and then dispatches DESTROY.
 */
#include "game/shell/Menu.h"

#include "engine/display/Engine.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/utils/AssetManagerWrapper.h"
#include "engine/utils/AsyncLoader.h"
#include "engine/utils/QVSoundController.h"
#include "engine/utils/Utils.h"
#include "game/shell/GameParts.h"
#include "platform/core/FatalError.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"
#include "platform/services/GameServicesEvent.h"
#include "services/GameServicesWrapper.h"

#include <stdexcept>

namespace Runequay {

using com::quorvane::display::Engine;
using com::quorvane::display::events::EngineEvent;
using com::quorvane::utils::AssetManagerWrapper;
using com::quorvane::utils::AsyncLoader;
using com::quorvane::utils::QVSoundController;
using platform::GameServicesEvent;

PLATFORM_DEFINE_CLASS(Menu, "Runequay::Menu", com::quorvane::utils::GraphicsDesignExtension::staticClass())

namespace {

constexpr platform::Point LOGO_AT{389.4, 222.5};

/// What outlives one menu but not the run.
struct MenuRun {
    // True until the first menu is built. GameParts::firstLoad is another flag, which
    // onNonSilentDone clears.
    bool firstLoadInThisRun = true;
};

MenuRun& run() { return platform::Platform::current().state<MenuRun>(); }

const char* yesNo(bool b) { return b ? "true" : "false"; }

/// The background with the logo over it, both shown straight from the asset store: a picture
/// of the two drawn together would be one more full-screen copy held for the whole game.
void addBackground(platform::DisplayObjectContainer& menu)
{
    auto bg = AssetManagerWrapper::getBitmapData("Mainbg");
    auto logo = AssetManagerWrapper::getBitmapData("Logo");
    // The start-up loads these two; without either the menu cannot be drawn, and waiting would never end.
    if (!bg || !logo)
        throw platform::FatalError(std::string(!bg ? "Mainbg.jpg" : "Logo.png") +
                                   ": missing or damaged, and the main menu cannot be drawn without it");
    auto logoShown = platform::make<platform::Bitmap>(logo, true);
    logoShown->setX(LOGO_AT.x);
    logoShown->setY(LOGO_AT.y);
    // Both go in at index 0, the logo first: the background then pushes it to 1, so the order from
    // the back is background, logo, buttons.
    menu.addChildAt(*logoShown, 0);
    menu.addChildAt(*platform::make<platform::Bitmap>(bg, true), 0);
}

void setTakesMouse(platform::DisplayObject& o, bool on)
{
    if (auto* button = dynamic_cast<platform::InteractiveObject*>(&o))
        button->setMouseEnabled(on);
}

} // namespace

Menu::Menu()
    : GraphicsDesignExtension(&com::quorvane::utils::Utils::stringToClass("Menu_GD")),
      _startbtn(*getInner("startbtn", false, true)), _levelbtn(*getInner("levelbtn", false, true)),
      _gameservicebtn(*getInner("gameservicebtn", false, true))
{
    for (auto* button : {&_startbtn, &_levelbtn, &_gameservicebtn})
        (*button)->addEventListener(platform::MouseEvent::CLICK, this, &Menu::onClick);
    _levelbtn->setVisible(false);

    if (run().firstLoadInThisRun) {
        run().firstLoadInThisRun = false;
        // Services that are ready already may send no further INITIALISED, so the handler is
        // called directly with an event made here.
        if (GameServicesWrapper::initialized()) {
            platform::Event ready{std::string(GameServicesEvent::INITIALISED)};
            gameServicesReady(ready);
        } else if (GameServicesWrapper::available()) {
            platform::trace("Waiting for gameServicesReady...");
            GameServicesWrapper::addEventListener(GameServicesEvent::INITIALISED, this, &Menu::gameServicesReady);
        } else {
            _gameservicebtn->setVisible(false);
        }
    } else {
        updateExternalGraphics();
        if (!GameServicesWrapper::available())
            _gameservicebtn->setVisible(false);
        else
            showSignedIn(GameServicesWrapper::isSignedIn());
    }
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &Menu::onAdded);
}

void Menu::updateExternalGraphics()
{
    addBackground(*this);
    // A menu already on the stage has used up its onAdded, so the resize is repeated now that the
    // background is in. Off the stage, onAdded does it later.
    if (stage())
        Engine::resizeDisplayObject(*this);
    // During a sign-in the loader belongs to that process, and enableMenu hides it at the end.
    if (!_inLoginProcess)
        AsyncLoader::hide();
}

void Menu::onAdded(platform::Event& e)
{
    if (e.target() != this)
        return;
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &Menu::onAdded);
    Engine::resizeDisplayObject(*this);
}

void Menu::gameServicesReady(platform::Event&)
{
    // One start is enough: a second INITIALISED must not begin another sign-in.
    GameServicesWrapper::removeEventListener(GameServicesEvent::INITIALISED, this, &Menu::gameServicesReady);
    bool signedIn = GameServicesWrapper::isSignedIn();
    platform::trace("gameServicesReady");
    platform::trace(std::string("Signedin? ") + yesNo(signedIn));
    if (signedIn)
        showSignedIn(true);
    else
        startSignIn(false);
}

// The flag is kept for onSilentFailure: false when the menu starts the sign-in by itself, true
// when the player tapped the button.
void Menu::startSignIn(bool alsoTryNonSilently)
{
    _alsoTryNonSilenty = alsoTryNonSilently;
    platform::trace("Try silent login...");
    disableMenu();
    showSignedIn(false);
    // Listeners and _inLoginProcess are set before signIn, since an answer during that call must
    // find them; setting the flag afterwards would leave it true once the process had ended.
    listenToSignIn(&Menu::onSilentSuccess, &Menu::onSilentFailure);
    _inLoginProcess = true;
    GameServicesWrapper::signIn(true);
}

void Menu::onSilentSuccess(platform::Event&)
{
    platform::trace("Silent login success, finished process.");
    stopListeningToSignIn();
    enableMenu();
    showSignedIn(true);
    _inLoginProcess = false;
}

void Menu::onSilentFailure(platform::Event&)
{
    GameParts& parts = GameParts::current();
    // An empty std::function throws when called, so the part is tested first.
    bool firstLoad = parts.firstLoad && parts.firstLoad();
    platform::trace("Silent login failed");
    platform::trace(std::string("First application load? ") + yesNo(firstLoad));
    platform::trace(std::string("|| Force non-silent? ") + yesNo(_alsoTryNonSilenty));
    // Must come before the second attempt, which waits for the same two events: otherwise the
    // silent handlers would answer it too.
    stopListeningToSignIn();
    // A sign-in begun by the menu itself ends quietly, signed out, when firstLoad is false;
    // firstLoad true, or a tap on the button, goes on to the visible sign-in. The early return
    // leaves _inLoginProcess true.
    if (_alsoTryNonSilenty || firstLoad) {
        platform::trace("Try non-silent login...");
        disableMenu();
        listenToSignIn(&Menu::onNonSilentDone, &Menu::onNonSilentDone);
        GameServicesWrapper::signIn(false);
        return;
    }
    platform::trace("Finish process");
    enableMenu();
    showSignedIn(false);
    _inLoginProcess = false;
}

// Success and failure both end here, so the outcome is asked of the wrapper rather than read from
// the event.
void Menu::onNonSilentDone(platform::Event&)
{
    bool signedIn = GameServicesWrapper::isSignedIn();
    platform::trace(std::string("Non-silent login done, success? ") + yesNo(signedIn));
    stopListeningToSignIn();
    // Whatever the answer, the game never again opens the sign-in by itself.
    GameParts& parts = GameParts::current();
    if (parts.setFirstLoad)
        parts.setFirstLoad(false);
    // Comes after setFirstLoad, so that a save made here follows the change.
    if (parts.saveFromMenu)
        parts.saveFromMenu();
    enableMenu();
    showSignedIn(signedIn);
    _inLoginProcess = false;
}

void Menu::onClick(platform::MouseEvent& e)
{
    QVSoundController::playSound("hudhit");
    auto* button = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!button)
        return;
    if (button == &_startbtn.get()) {
        play();
    } else if (button == &_gameservicebtn.get()) {
        // Without a sign-in the tap starts one, and the achievements wait for another tap.
        if (!GameServicesWrapper::isSignedIn()) {
            startSignIn(true);
            return;
        }
        disableMenu();
        // Listens before the screen opens, so a close notice sent at once is not missed.
        GameServicesWrapper::addEventListener(GameServicesEvent::ACHIEVEMENTS_UI_CLOSED, this,
                                              &Menu::onAchievementsClosed);
        GameServicesWrapper::displayAchievements();
        // Where the screen cannot show, no close notice comes: the menu must not stay locked.
        if (platform::Platform::current().systemStage().numChildren() == 0) {
            platform::Event none{std::string(GameServicesEvent::ACHIEVEMENTS_UI_CLOSED)};
            onAchievementsClosed(none);
        }
    }
}

void Menu::onAchievementsClosed(platform::Event&)
{
    GameServicesWrapper::removeEventListener(GameServicesEvent::ACHIEVEMENTS_UI_CLOSED, this,
                                             &Menu::onAchievementsClosed);
    enableMenu();
}

// The wrapper's events are class-wide, so a listener left on it could call a menu that is gone.
// DESTROY goes out last, because whoever hears it may drop the menu.
void Menu::play()
{
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &Menu::onAdded);
    GameServicesWrapper::removeEventListener(GameServicesEvent::INITIALISED, this, &Menu::gameServicesReady);
    stopListeningToSignIn();
    GameServicesWrapper::removeEventListener(GameServicesEvent::ACHIEVEMENTS_UI_CLOSED, this,
                                             &Menu::onAchievementsClosed);
    for (auto* button : {&_startbtn, &_levelbtn, &_gameservicebtn})
        (*button)->removeEventListener(platform::MouseEvent::CLICK, this, &Menu::onClick);
    dispatchEvent(EngineEvent(EngineEvent::DESTROY));
}

void Menu::listenToSignIn(void (Menu::*success)(platform::Event&), void (Menu::*failure)(platform::Event&))
{
    GameServicesWrapper::addEventListener(GameServicesEvent::SIGNIN_SUCCESS, this, success);
    GameServicesWrapper::addEventListener(GameServicesEvent::SIGNIN_FAILED, this, failure);
}

// Removes the handlers of both attempts, whichever is waiting. A new handler passed to
// listenToSignIn belongs in this list, or it stays attached.
void Menu::stopListeningToSignIn()
{
    for (auto handler : {&Menu::onSilentSuccess, &Menu::onSilentFailure, &Menu::onNonSilentDone}) {
        GameServicesWrapper::removeEventListener(GameServicesEvent::SIGNIN_SUCCESS, this, handler);
        GameServicesWrapper::removeEventListener(GameServicesEvent::SIGNIN_FAILED, this, handler);
    }
}

void Menu::disableMenu()
{
    AsyncLoader::show();
    for (auto* button : {&_startbtn, &_levelbtn, &_gameservicebtn})
        setTakesMouse(**button, false);
}

void Menu::enableMenu()
{
    AsyncLoader::hide();
    for (auto* button : {&_startbtn, &_levelbtn, &_gameservicebtn})
        setTakesMouse(**button, true);
}

void Menu::showSignedIn(bool signedIn)
{
    // A button that is no MovieClip has no frames to switch and stays as drawn.
    if (auto* clip = dynamic_cast<platform::MovieClip*>(&_gameservicebtn.get()))
        clip->gotoAndStop(signedIn ? SIGNED_IN : SIGNED_OUT);
}

} // namespace Runequay
