/*
 * Takes the application from the engine's start to the menu, into a game and back. The constructor
 * installs the parts and listens for INIT, START and END_GAME. On INIT, init sets up the device,
 * language and save, then loads the menu's assets while the object is hidden. On START, startGame
 * begins a chain of load callbacks, finishedLoadingFirstLevel and then barebonesLoaded, which
 * enters a level or the final screen. The member _window holds the open confirm window, and
 * setBack picks the handler that hears Back, so each handler that opens or closes a window also
 * sets the mode.
 */
#include "game/shell/MobileMain.h"

#include "engine/Ventora/Dialog.h"
#include "engine/Ventora/MobileQuestEngine.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/display/CurrencyHud.h"
#include "engine/display/Engine.h"
#include "engine/display/GpuLayer.h"
#include "engine/display/Hud.h"
#include "engine/display/Splash.h" // the type of the splash that this game goes without
#include "engine/display/View.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/lexora/LangController.h"
#include "engine/particles/Pixelator.h"
#include "engine/utils/AssetManagerWrapper.h"
#include "engine/utils/AsyncLoader.h"
#include "engine/utils/QVSoundController.h"
#include "engine/utils/SaveSystem.h"
#include "engine/utils/Utils.h"
#include "game/lang/English.h"
#include "game/shell/ExitWindow.h"
#include "game/shell/Menu.h"
#include "game/shell/QuitWindow.h"
#include "platform/core/Loop.h"
#include "platform/core/Trace.h"
#include "platform/device/Device.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"
#include "services/GameServicesWrapper.h"
#include "services/MobileAd.h"
#include "services/MobileIAP.h"
#include "services/QVMonitor.h"
#include "services/ServiceSettings.h"
#include "services/Tandrel.h"
#include "services/VersionController.h"

#include <stdexcept>

namespace Runequay {

using com::quorvane::MobileAd;
using com::quorvane::display::CurrencyHud;
using com::quorvane::display::Engine;
using com::quorvane::display::GpuLayer;
using com::quorvane::display::Hud;
using com::quorvane::display::View;
using com::quorvane::display::events::EngineEvent;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::lexora::LangController;
using com::quorvane::particles::Pixelator;
using com::quorvane::utils::AssetManagerWrapper;
using com::quorvane::utils::AsyncLoader;
using com::quorvane::utils::MobileIAP;
using com::quorvane::utils::QVMonitor;
using com::quorvane::utils::QVSoundController;
using com::quorvane::utils::SaveSystem;
using com::quorvane::utils::Tandrel;
using com::quorvane::utils::Utils;
using com::quorvane::utils::VersionController;
using platform::KeyboardEvent;
namespace settings = com::quorvane::utils::settings;

PLATFORM_DEFINE_CLASS(MobileMain, "Runequay::MobileMain", com::quorvane::Ventora::GameBase::staticClass())

namespace {

// Wait between the end of init and the start of loading the menu's assets.
constexpr double MENU_ASSET_DELAY_MS = 200;
constexpr double MUSIC_VOLUME = 1.4;
constexpr double CLOSE_BUTTON_MARGIN = 15;
constexpr unsigned LANGUAGE_DIALOG_SLICE = 65;
constexpr double VERSION = 1;

platform::Device& device() { return platform::Platform::current().device(); }
platform::Stage& theStage() { return platform::Platform::current().stage(); }
const platform::Class& graphic(std::string_view name) { return Utils::stringToClass(name); }

// Stops the start-up early when a part that is later called without a test is missing. The
// optional ones, such as initHints, diamonds and finalScreen, pass here and are tested where they
// are used. The result refers to the caller's own object, so it must be used before that object
// goes.
GameParts&& checked(GameParts&& parts)
{
    if (!parts.hud || !parts.registry || !parts.currentLevel || !parts.numLevels || !parts.preloadNextLevel ||
        !parts.nextLevel || !parts.decreaseLevelUponExitToMenu)
        throw std::logic_error("MobileMain needs the HUD class and the registry's functions");
    return std::move(parts);
}

/// Whether the screen, swapped while the device is held its natural way, is higher than wide.
/// Asked of the device's own orientation, since the stage's is what the answer decides; a
/// desktop is held no way at all, so its stage size counts as it is.
bool narrowWhenHeldNaturally()
{
    // A phone held "default" that reports 1080 x 1920 is swapped to 1920 x 1080, so the answer is
    // false and init turns the stage to "rotatedRight". One that reports 1920 x 1080 becomes 1080
    // x 1920, the answer is true and the stage stays "default". Equal sides give false.
    platform::Device& d = device();
    platform::Point size = d.isPhone()
                               ? d.screenResolution()
                               : platform::Point{double(theStage().stageWidth()), double(theStage().stageHeight())};
    const std::string& held = d.deviceOrientation();
    if (d.isPhone() && (held == "default" || held == "upsideDown"))
        std::swap(size.x, size.y);
    return size.x < size.y;
}

/// A framed popup's close button sits a margin from the top and right of what shows.
platform::Point popupCloseBtnLocate(platform::DisplayObject& button)
{
    // With a stage 1000 wide, a ratio of 0.8 and a button 50 wide, x is 1000 * 0.8 - 50 - 15 =
    // 735. The button's own width is taken off because x is its left edge.
    platform::Point ratio = View::resizeViewRatio();
    return {theStage().stageWidth() * ratio.x - button.width() - CLOSE_BUTTON_MARGIN,
            View::resizeViewOffset() * ratio.y + CLOSE_BUTTON_MARGIN};
}

/// Only Back opens a window; it must not also leave the application.
bool takeBack(KeyboardEvent& e)
{
    // Other keys return false with the event untouched, so further listeners still get them.
    if (e.keyCode() != platform::Device::BACK_KEY)
        return false;
    e.preventDefault();
    e.stopImmediatePropagation();
    return true;
}

// Tells a confirmed window from a dismissed one by the string "exit" in its DESTROY event. Another
// event type, a value that is no string or a different string all count as dismissed.
bool confirmed(const platform::Event& e)
{
    const auto* engineEvent = dynamic_cast<const EngineEvent*>(&e);
    return engineEvent && engineEvent->initiatingObject().isString() &&
           engineEvent->initiatingObject().asString() == "exit";
}

} // namespace

// GameBase is built before _parts, so settings and hud are read from the argument before it is
// moved away. The comma expression then installs the checked parts and binds _parts to the
// installed object, not to the emptied argument.
MobileMain::MobileMain(GameParts parts)
    : GameBase(&Menu::staticClass(), parts.settings, parts.hud, nullptr, nullptr,
               &com::quorvane::Ventora::MobileQuestEngine::staticClass()),
      _parts((GameParts::install(checked(std::move(parts))), GameParts::current()))
{
    // Touches already arrive as plain mouse events.
    device().setKeepAwake(true);
    GameServicesWrapper::init();
    addEventListener(EngineEvent::INIT, this, &MobileMain::init);
    addEventListener(EngineEvent::END_GAME, this, &MobileMain::end_game);
    addEventListener(EngineEvent::START, this, &MobileMain::startGame);
}

MobileMain::~MobileMain() = default;

void MobileMain::init(platform::Event& e)
{
    // INIT is handled once: a second pass would queue the assets and set up the saves again.
    removeEventListener(EngineEvent::INIT, this, &MobileMain::init);
    AsyncLoader::init(graphic("AsyncLoader_GD"), theStage());
    AsyncLoader::show();

    VersionController::init(theStage(), VERSION);
    VersionController::forceOverrideLinking(true);
    VersionController::setSponsorLinks(std::string(settings::SPONSOR_LINK));
    VersionController::setDevLink(std::string(settings::DEVELOPER_LINK));
    VersionController::logProgress("A_Loading");

    // The stage neither scales nor centres: the engine fits the view itself.
    if (device().kind() == platform::DeviceKind::Android)
        platform::trace(device().setImmersiveFullScreen(true) ? "Turn ON Fullscreen SUCCESS"
                                                              : "Turn ON Fullscreen FAIL");
    else if (Utils::isMobile())
        platform::trace("Immersive full screen is not supported here; the stage is full screen already");

    // Either way the game shows in landscape.
    device().setStageOrientation(narrowWhenHeldNaturally() ? "default" : "rotatedRight");

    LangController::setLang(&langs::English::staticClass(), false, LANGUAGE_DIALOG_SLICE);
    if (_parts.setBlankGraphics)
        _parts.setBlankGraphics();

    // The engine travels inside the event. Both a wrong event type and a wrong object end up as
    // null, and the throw below keeps the popup settings from being applied through it.
    auto* engineEvent = dynamic_cast<EngineEvent*>(&e);
    auto* engine = engineEvent ? engineEvent->initiatingObject().as<com::quorvane::Ventora::QuestEngine>() : nullptr;
    if (!engine)
        throw std::logic_error("\"engine_init\" carries no engine");
    engine->setPopupGraphics(&graphic("Popup_GD"));
    engine->setPopupHideInventory(false);
    engine->setPopupCloseBtnManualLocationFunc(popupCloseBtnLocate);

    // The registry is handed over first, then filled by initRegistry, and the save is read last.
    // Were initRegistry to run after load, it could write over the values just read.
    SaveSystem::init("save.dat", {platform::Value(*_parts.registry)});
    if (_parts.initRegistry)
        _parts.initRegistry();
    SaveSystem::load();

    // Nothing shows before the menu's pictures are in.
    setVisible(false);
    AssetManagerWrapper::enqueue("Mainbg.jpg", "Logo.png", "hudhit.mp3", "Music.mp3");
    platform::Loop::current().schedule(MENU_ASSET_DELAY_MS, this, [this] {
        // The load may finish after this object is gone, so its callback holds only a weak
        // reference and does nothing once that is null.
        platform::Weak<MobileMain> self(this);
        AssetManagerWrapper::loadQueue([self] {
            if (MobileMain* main = self.get())
                main->menuAssetsLoaded();
        });
    });

    addEventListener(EngineEvent::DESTROY, this, &MobileMain::onCloseMenu);
    device().addEventListener(platform::Event::DEACTIVATE, this, &MobileMain::onPause, 0, platform::Hold::Strong);
    device().addEventListener(platform::Event::ACTIVATE, this, &MobileMain::onResume, 0, platform::Hold::Strong);
}

// Runs when the menu's pictures and sounds are in. The menu is looked for at child index 1; with
// fewer children, or another type there, the pictures are skipped but the object is still shown
// and the music started.
void MobileMain::menuAssetsLoaded()
{
    if (numChildren() > 1)
        if (auto* menu = dynamic_cast<Menu*>(&getChildAt(1)))
            menu->updateExternalGraphics();
    setVisible(true);
    // Must come before the music, which it would otherwise stop as well.
    QVSoundController::stopAllSounds();
    QVSoundController::playSound("Music", QVSoundController::MUSIC_LOOP);
}

void MobileMain::onCloseMenu(platform::Event&)
{
    // Only the first Play waits for the GPU layer, long enough to want the busy animation.
    removeEventListener(EngineEvent::DESTROY, this, &MobileMain::onCloseMenu);
    AsyncLoader::show();
}

// Undoes what belongs to one game: an open confirm window goes, the Pixelator that startGame set
// up is destroyed, and Back returns to the exit question.
void MobileMain::end_game(platform::Event&)
{
    discardWindow();
    Pixelator::destroy();
    platform::trace("MobileMail.end_game");
    setBack(Back::Menu);
}

// Sets up the services and effects, then loads what the first screen needs. The START listener
// stays on, so a later START runs all of this again. The HUD is hidden until barebonesLoaded shows
// it.
void MobileMain::startGame(platform::Event&)
{
    QVSoundController::setMusicVolume(MUSIC_VOLUME);
    QVMonitor::init(settings::NETWORK_PROBE_URL);
    Tandrel::init(settings::FEED_ANDROID, settings::FEED_IOS, settings::FEED_AMZ, {"mangFeat_img", "mang1_img"});
    MobileAd::init({MobileAd::ironSourceInit(settings::AD_APP_KEY_ANDROID, settings::AD_APP_KEY_IOS,
                                             std::vector<std::string>{"rewardedvideo"})});
    MobileIAP::init(settings::BILLING_KEY);
    Pixelator::init(theStage());
    Pixelator::hide();
    if (_parts.initHints)
        _parts.initHints();
    // The diamond count is written only if the game's HUD is a CurrencyHud and the game supplies
    // the count; other games go on without it.
    if (auto* hud = dynamic_cast<CurrencyHud*>(this->hud()); hud && _parts.diamonds)
        hud->updateTxtDirectly(std::to_string(_parts.diamonds()));
    Hud::hide();

    platform::Weak<MobileMain> self(this);
    // With 10 levels, a current level of 9 is still preloaded, while 10 means that all are solved,
    // so there is nothing to preload and the next step runs at once. The test in barebonesLoaded
    // picks the screen by the same rule.
    if (_parts.currentLevel() < _parts.numLevels())
        _parts.preloadNextLevel([self] {
            if (MobileMain* main = self.get())
                main->finishedLoadingFirstLevel();
        });
    else
        finishedLoadingFirstLevel();
}

// Second step of the load: the basic sounds must be in before the game shows, so barebonesLoaded
// waits for this queue.
void MobileMain::finishedLoadingFirstLevel()
{
    AssetManagerWrapper::enqueue("snds/barebones");
    platform::Weak<MobileMain> self(this);
    AssetManagerWrapper::loadQueue([self] {
        if (MobileMain* main = self.get())
            main->barebonesLoaded();
    });
}

// Last step of the load: swaps the busy animation for the HUD, enters the level or the final
// screen, and only then gives Back its in-game meaning. Until that point the key keeps the mode it
// had before.
void MobileMain::barebonesLoaded()
{
    Hud::show();
    AsyncLoader::hide();
    VersionController::play();
    if (_parts.currentLevel() < _parts.numLevels()) {
        _parts.nextLevel(true);
    } else {
        if (!_parts.finalScreen)
            throw std::logic_error("Every level is solved, but the game has no final screen");
        // The final screen goes without the HUD that was shown a few lines above.
        engine()->loadScreen(_parts.finalScreen);
        Hud::hide();
    }
    fitViewToFirstScreen();
    VersionController::logProgress("G_Start");
    // The GPU layer takes no touches of its own: the classic display above it has them all.
    AssetManagerWrapper::enqueue("snds/rest");
    // The empty callback means that nothing waits here: the remaining sounds arrive while the game
    // is already running.
    AssetManagerWrapper::loadQueue({});
    theStage().addEventListener(platform::Event::RESIZE, this, &MobileMain::onResize, 0, platform::Hold::Strong);
    // An exit window opened while the game loaded belongs to the menu, which is gone now.
    discardWindow();
    setBack(Back::Game);
}

void MobileMain::fitViewToFirstScreen()
{
    // A level is entered only once its pictures are in, which may be a later turn: fitting the
    // view before its first screen is there would leave that room unscaled and off-centre.
    View* view = engine() ? engine()->mainView() : nullptr;
    // Without a view there is no event to wait for, and with a screen already shown the event has
    // passed, so both cases fit at once.
    if (!view || view->shownScreen()) {
        Engine::resize();
        return;
    }
    view->addEventListener(ScreenEvent::SCREEN_ADDED, this, &MobileMain::onFirstScreen);
}

void MobileMain::onFirstScreen(ScreenEvent& e)
{
    // Only the first screen needs this fit, so the listener takes itself off the view that sent
    // the event.
    if (auto* view = dynamic_cast<View*>(e.currentTarget()))
        view->removeEventListener(ScreenEvent::SCREEN_ADDED, this, &MobileMain::onFirstScreen);
    // On the next turn: the screen measures its design size as it loads, just after it is added.
    Engine::resize(std::nullopt, 0);
}

// Silences and halts what would run on in the background. Each call but the dub's has its
// counterpart in onResume, so a new one here needs its pair there.
void MobileMain::onPause(platform::Event&)
{
    // The monitor is initialised in startGame, so a pause in the first menu comes before it
    // exists.
    if (QVMonitor::initialized())
        QVMonitor::stop();
    MobileAd::pauseIron();
    QVSoundController::musicOff();
    if (!LangController::isMute())
        com::quorvane::Ventora::Dialog::stopDub();
    GpuLayer::pause();
    Pixelator::pause();
}

void MobileMain::onResume(platform::Event&)
{
    if (QVMonitor::initialized())
        QVMonitor::start();
    MobileAd::resumeIron();
    QVSoundController::musicOn();
    GpuLayer::resume();
    Pixelator::resume();
}

void MobileMain::onResize(platform::Event&) { Engine::resize(); }

// Both handlers come off before one goes on, so a press of Back never reaches the menu's and the
// game's handler together. Back::None leaves neither, which is the state while a confirm window is
// open.
void MobileMain::setBack(Back mode)
{
    theStage().removeEventListener(KeyboardEvent::KEY_DOWN, this, &MobileMain::keyDownMenu);
    theStage().removeEventListener(KeyboardEvent::KEY_DOWN, this, &MobileMain::keyDownGame);
    if (mode == Back::Menu)
        theStage().addEventListener(KeyboardEvent::KEY_DOWN, this, &MobileMain::keyDownMenu);
    else if (mode == Back::Game)
        theStage().addEventListener(KeyboardEvent::KEY_DOWN, this, &MobileMain::keyDownGame);
}

void MobileMain::keyDownMenu(KeyboardEvent& e)
{
    if (!takeBack(e))
        return;
    // Taken off before the window opens, so that another Back cannot open a second one over it.
    setBack(Back::None);
    // The press that opened the window was stopped in takeBack, so it takes a further key, Back
    // included, to leave.
    theStage().addEventListener(KeyboardEvent::KEY_DOWN, this, &MobileMain::anyKeyExit);
    _window = platform::make<ExitWindow>();
    _window->addEventListener(EngineEvent::DESTROY, this, &MobileMain::onExitWindowDestroy);
    addChild(*_window);
    QVSoundController::playSound("hudhit");
}

void MobileMain::keyDownGame(KeyboardEvent& e)
{
    if (!takeBack(e))
        return;
    setBack(Back::None);
    _window = platform::make<QuitWindow>();
    _window->addEventListener(EngineEvent::DESTROY, this, &MobileMain::onQuitWindowDestroy);
    addChild(*_window);
    // The window has to be brought in front of the GPU layer's picture; discardWindow undoes this
    // with cleanFront.
    GpuLayer::toFront(*_window);
    theStage().addEventListener(KeyboardEvent::KEY_DOWN, this, &MobileMain::anyKeyQuit);
    QVSoundController::playSound("hudhit");
}

void MobileMain::anyKeyExit(KeyboardEvent&) { device().exit(); }

void MobileMain::anyKeyQuit(KeyboardEvent&) { quit(); }

// Reached when the window closes by itself. A confirmed one leaves the application; a dismissed
// one is cleared away, and Back can open the question again.
void MobileMain::onExitWindowDestroy(platform::Event& e)
{
    if (confirmed(e)) {
        device().exit();
        return;
    }
    discardWindow();
    setBack(Back::Menu);
}

// As for the exit window, but a confirmed one goes through quit, which plays the sound itself; the
// dismissed path therefore plays its own.
void MobileMain::onQuitWindowDestroy(platform::Event& e)
{
    if (confirmed(e)) {
        quit();
        return;
    }
    discardWindow();
    QVSoundController::playSound("hudhit");
    setBack(Back::Game);
}

void MobileMain::discardWindow()
{
    theStage().removeEventListener(KeyboardEvent::KEY_DOWN, this, &MobileMain::anyKeyExit);
    theStage().removeEventListener(KeyboardEvent::KEY_DOWN, this, &MobileMain::anyKeyQuit);
    // The member is emptied first, so a nested call finds no window and returns, while the local
    // reference keeps the window alive to the end of this method.
    platform::RefPtr<ResetWindow> window = std::exchange(_window, nullptr);
    if (!window)
        return;
    // The close handlers come off before the window leaves its parent, so taking it down here is
    // not mistaken for the player's answer.
    window->removeEventListener(EngineEvent::DESTROY, this, &MobileMain::onExitWindowDestroy);
    window->removeEventListener(EngineEvent::DESTROY, this, &MobileMain::onQuitWindowDestroy);
    GpuLayer::cleanFront(*window);
    if (window->parent())
        window->parent()->removeChild(*window);
}

// Shared by the confirmed window and the any-key path. The window is gone before the engine ends
// the game, and the level is stepped back before that too. The level function is called untested
// because checked() insisted on it.
void MobileMain::quit()
{
    discardWindow();
    QVSoundController::playSound("hudhit");
    _parts.decreaseLevelUponExitToMenu();
    engine()->endGame();
}

} // namespace Runequay
