/*
 * Builds the in-game menu from a library graphic and sends the clicks on its buttons through one
 * handler, which picks the action by the button's name. Ads and game services answer through
 * events: a request switches the buttons off, adds its listeners and only then makes the call, and
 * the handler of the answer takes those listeners off again. The game-services button stays hidden
 * until the services are ready, and the row is then laid out anew to make room for it. The destroy
 * handler removes the remaining listeners and hides the loading overlay if a wait was cut short.
 */
#include "game/panels/HintSettings.h"

#include "engine/display/Engine.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/lexora/LangController.h"
#include "engine/utils/AsyncLoader.h"
#include "engine/utils/QVSoundController.h"
#include "engine/utils/Utils.h"
#include "game/hud/RunequayAd.h"
#include "game/panels/LangSettings.h"
#include "game/panels/PanelButtons.h"
#include "game/registry/ENUM.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"
#include "platform/services/GameServicesEvent.h"
#include "services/GameServicesWrapper.h"

#include <array>
#include <stdexcept>

namespace Runequay {

using com::quorvane::display::Engine;
using com::quorvane::display::events::EngineEvent;
using com::quorvane::lexora::LangController;
using com::quorvane::utils::AsyncLoader;
using com::quorvane::utils::QVSoundController;
using platform::GameServicesEvent;

PLATFORM_DEFINE_CLASS(HintSettings, "Runequay::HintSettings", com::quorvane::ext::Settings::staticClass())

namespace {

// These names are the parts to fetch and also the keys that onClick compares, so a renamed part
// has to change in both places. The game-services button is not among them because it is fetched
// as a clip, whose frames are switched.
constexpr std::array<std::string_view, 6> BUTTONS{"watchbtn",    "unlimitedbtn", "morebtn",
                                                  "mainmenubtn", "settingsbtn",  "levelselectbtn"};

/// A part of the row and its x without and with the game-services button.
struct RowPlace {
    std::string_view part;
    double three;
    double four;
};
// Three buttons stand about 176 apart (412.85, 589.3, 765.65). With four the step is 141.1, and a
// double step of 282.2 between 518.7 and 800.9 leaves room for the fourth. Each text moves by
// about as much as its button.
constexpr std::array<RowPlace, 6> ROW{{{"mainmenubtn", 589.3, 518.7},
                                       {"mainmenutxt", 567.2, 493.9},
                                       {"settingsbtn", 412.85, 377.6},
                                       {"settingstxt", 370.3, 335.05},
                                       {"levelselectbtn", 765.65, 800.9},
                                       {"levelselecttxt", 748, 783.25}}};

platform::MovieClip& clipPart(com::quorvane::utils::GraphicsDesignExtension& panel, std::string_view name)
{
    // Not forced into one button: each frame holds a button of its own that shows its press.
    auto* clip = dynamic_cast<platform::MovieClip*>(panel.getInner(name));
    // The constructor binds its member to this result, so a part of the wrong kind has to fail
    // here, with the panel's class in the message, and not at the first change of frame.
    if (!clip)
        throw std::logic_error("'" + std::string(name) + "' of " + panel.objectClass().textForm() + " is no clip");
    return *clip;
}

} // namespace

HintSettings::HintSettings()
    : Settings(&com::quorvane::utils::Utils::stringToClass("PreSettings_GD")),
      _gameservicebtn(clipPart(*this, "gameservicebtn")), _gameservicetxt(*getInner("gameservicetxt"))
{
    for (std::string_view name : BUTTONS)
        _buttons.emplace_back(*getInner(name, false, true));
    // Joins the list so that it gets the same click listener and the same switching of touches as
    // the rest.
    _buttons.emplace_back(*_gameservicebtn);

    _gameservicebtn->gotoAndStop(SIGN_IN);
    _gameservicebtn->setVisible(false);
    _gameservicetxt->setVisible(false);
    layOut(false);
    // Services that are ready show their button at once, and services still starting show it on
    // their event. If they are not available at all, the button stays hidden and the row keeps its
    // layout for three.
    if (GameServicesWrapper::initialized())
        showGameServices();
    else if (GameServicesWrapper::available())
        GameServicesWrapper::addEventListener(GameServicesEvent::INITIALISED, this, &HintSettings::onGameServicesReady);

    for (const auto& button : _buttons)
        button->addEventListener(platform::MouseEvent::CLICK, this, &HintSettings::onClick);
    LangController::bind(this, &HintSettings::updateText);
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &HintSettings::onAdded);
    addEventListener(EngineEvent::DESTROY, this, &HintSettings::onDestroy);
}

void HintSettings::onAdded(platform::Event& e)
{
    // An arrival reported for another object is ignored and the listener stays, so the resize and
    // the sound come once, for the panel itself.
    if (e.target() != this)
        return;
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &HintSettings::onAdded);
    Engine::resizeDisplayObject(*this);
    QVSoundController::playSound("hudhit");
}

void HintSettings::onGameServicesReady(platform::Event&)
{
    GameServicesWrapper::removeEventListener(GameServicesEvent::INITIALISED, this, &HintSettings::onGameServicesReady);
    showGameServices();
}

void HintSettings::showGameServices()
{
    // The frame and, through updateText, the label both follow the sign-in state, so they have to
    // be refreshed together.
    _gameservicebtn->gotoAndStop(GameServicesWrapper::isSignedIn() ? ACHIEVEMENTS : SIGN_IN);
    updateText();
    _gameservicebtn->setVisible(true);
    _gameservicetxt->setVisible(true);
    layOut(true);
}

void HintSettings::layOut(bool withGameServices)
{
    for (const RowPlace& place : ROW)
        getInner(place.part)->setX(withGameServices ? place.four : place.three);
}

void HintSettings::updateText()
{
    LangController::setText(*this, std::nullopt, "close", "moregames", "mainmenu", "settings", "levelselect");
    LangController::setTextDirect(*_gameservicetxt, GameServicesWrapper::isSignedIn() ? "gpachieements" : "gpsignin");
}

void HintSettings::disableButtons()
{
    Settings::disableButtons();
    for (const auto& button : _buttons)
        panels::takeTouches(*button, false);
}

void HintSettings::enableButtons()
{
    Settings::enableButtons();
    for (const auto& button : _buttons)
        panels::takeTouches(*button, true);
}

void HintSettings::onClick(platform::MouseEvent& e)
{
    QVSoundController::playSound("hudhit");
    // The current target is the object that the listener was added to, so a press on an inner part
    // still yields the button and its name.
    auto* clicked = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!clicked)
        return;
    const std::string& name = clicked->name();
    // The lookup runs only on a click, so the target classes must be registered by then, not
    // already when the menu is built.
    auto next = [](std::string_view className) { return &platform::ClassRegistry::global().get(className); };
    if (name == "watchbtn") {
        watch();
    } else if (name == "unlimitedbtn") {
        destroy(next(SHOP_CLASS));
    } else if (name == "morebtn") {
        destroy(next(MORE_GAMES_CLASS));
    } else if (name == "settingsbtn") {
        destroy(&LangSettings::staticClass());
    } else if (name == "levelselectbtn") {
        destroy(next(LEVEL_SELECT_CLASS));
    } else if (name == "mainmenubtn") {
        destroy();
        // Lowering the level also counts as a move of the game, which makes a running load or an
        // open map stale. It has to come before endGame, or a map that closes with the game would
        // still count as current.
        ENUM::decreaseLevelUponExitToMenu();
        Engine::instance()->endGame();
    } else if (name == "gameservicebtn") {
        openGameServices();
    }
}

void HintSettings::watch()
{
    disableButtons();
    // Both outcomes lead to one handler, so the menu closes after a failed video just as after a
    // finished one.
    RunequayAd::addEventListener(RunequayAd::COMPLETE, this, &HintSettings::onAdAnswer);
    RunequayAd::addEventListener(RunequayAd::ERROR, this, &HintSettings::onAdAnswer);
    RunequayAd::watchAd(ENUM::DIAMONDS_PER_AD_MIDGAME);
}

void HintSettings::onAdAnswer(platform::Event&)
{
    RunequayAd::removeEventListener(RunequayAd::COMPLETE, this, &HintSettings::onAdAnswer);
    RunequayAd::removeEventListener(RunequayAd::ERROR, this, &HintSettings::onAdAnswer);
    enableButtons();
    destroy();
}

void HintSettings::openGameServices()
{
    disableButtons();
    AsyncLoader::show();
    // The flag tells onDestroy that the overlay is still this panel's to hide. It also shows,
    // after displayAchievements returns, whether the close notice already came during that call.
    _waitingForGameServices = true;
    if (!GameServicesWrapper::isSignedIn()) {
        GameServicesWrapper::addEventListener(GameServicesEvent::SIGNIN_SUCCESS, this, &HintSettings::onSignIn);
        GameServicesWrapper::addEventListener(GameServicesEvent::SIGNIN_FAILED, this, &HintSettings::onSignInFailed);
        GameServicesWrapper::signIn(false);
        return;
    }
    GameServicesWrapper::addEventListener(GameServicesEvent::ACHIEVEMENTS_UI_CLOSED, this,
                                          &HintSettings::onAchievementsClosed);
    GameServicesWrapper::displayAchievements();
    // Where the screen cannot show, no close notice comes: the wait must end all the same.
    if (_waitingForGameServices && platform::Platform::current().systemStage().numChildren() == 0) {
        // The handler is called directly with an event made here, so the listener, the overlay and
        // the buttons are cleared on the same path as after a real notice.
        platform::Event none{std::string(GameServicesEvent::ACHIEVEMENTS_UI_CLOSED)};
        onAchievementsClosed(none);
    }
}

void HintSettings::onAchievementsClosed(platform::Event&)
{
    GameServicesWrapper::removeEventListener(GameServicesEvent::ACHIEVEMENTS_UI_CLOSED, this,
                                             &HintSettings::onAchievementsClosed);
    endWait();
}

void HintSettings::onSignIn(platform::Event& e)
{
    // The failure handler doubles as the common clean-up: it takes off both sign-in listeners, as
    // one answer settles the request, and ends the wait.
    onSignInFailed(e);
    _gameservicebtn->gotoAndStop(ACHIEVEMENTS);
    updateText();
}

void HintSettings::onSignInFailed(platform::Event&)
{
    GameServicesWrapper::removeEventListener(GameServicesEvent::SIGNIN_SUCCESS, this, &HintSettings::onSignIn);
    GameServicesWrapper::removeEventListener(GameServicesEvent::SIGNIN_FAILED, this, &HintSettings::onSignInFailed);
    endWait();
}

void HintSettings::endWait()
{
    _waitingForGameServices = false;
    AsyncLoader::hide();
    enableButtons();
}

void HintSettings::stopListening()
{
    for (const auto& button : _buttons)
        button->removeEventListener(platform::MouseEvent::CLICK, this, &HintSettings::onClick);
    // The services and the ads are not part of the panel, so a listener left on them could still
    // call it after it has closed. They are all removed without asking which were added, because
    // the panel can close at any stage of a wait.
    GameServicesWrapper::removeEventListener(GameServicesEvent::INITIALISED, this, &HintSettings::onGameServicesReady);
    GameServicesWrapper::removeEventListener(GameServicesEvent::SIGNIN_SUCCESS, this, &HintSettings::onSignIn);
    GameServicesWrapper::removeEventListener(GameServicesEvent::SIGNIN_FAILED, this, &HintSettings::onSignInFailed);
    GameServicesWrapper::removeEventListener(GameServicesEvent::ACHIEVEMENTS_UI_CLOSED, this,
                                             &HintSettings::onAchievementsClosed);
    RunequayAd::removeEventListener(RunequayAd::COMPLETE, this, &HintSettings::onAdAnswer);
    RunequayAd::removeEventListener(RunequayAd::ERROR, this, &HintSettings::onAdAnswer);
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &HintSettings::onAdded);
}

void HintSettings::onDestroy(EngineEvent&)
{
    removeEventListener(EngineEvent::DESTROY, this, &HintSettings::onDestroy);
    stopListening();
    // Closed by Back while game services were asked: nothing will hide the overlay but us.
    if (std::exchange(_waitingForGameServices, false))
        AsyncLoader::hide();
    LangController::unbind(this, &HintSettings::updateText);
    QVSoundController::playSound("hudhit");
}

} // namespace Runequay
