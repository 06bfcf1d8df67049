/*
 * Takes the application from construction to a running game and round again. Once on the stage it
 * shows the optional splash and intro, each handing on when it sends "destroy", and then prepares
 * the engine. startCycle() gives the engine a fresh view and opens the menu, or starts a game at
 * once when there is no menu class. Starting a game waits for the GPU layer, then adds the HUD and
 * announces the start. The engine's end-of-game callback leads back to startCycle(), so one engine
 * serves successive games while a HUD is built anew.
 */
#include "engine/Ventora/GameBase.h"

#include "engine/Ventora/QuestEngine.h"
#include "engine/Ventora/QuestView.h"
#include "engine/display/GpuLayer.h"
#include "engine/display/Hud.h"
#include "engine/display/Intro.h"
#include "engine/display/Splash.h"
#include "engine/display/events/EngineEvent.h"
#include "platform/core/Loop.h"
#include "platform/core/Trace.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace com::quorvane::Ventora {

using display::GpuLayer;
using display::Hud;
using display::events::EngineEvent;

PLATFORM_DEFINE_CLASS(GameBase, "com.quorvane.Ventora::GameBase", platform::Sprite::staticClass())

namespace {

// The menu stays a moment after Play, so the first room appears under it.
constexpr double LAUNCHER_REMOVAL_MS = 550;

// The cast makes a wrongly configured class fail here with its name, not later at first use. The
// returned Ref takes its own hold on the object before the local one ends.
template <class T> platform::Ref<T> construct(const platform::Class& c, const char* kind)
{
    platform::Ref<platform::Object> made = c.construct();
    auto* typed = dynamic_cast<T*>(&made.get());
    if (!typed)
        throw std::logic_error(std::string("The ") + kind + " " + c.textForm() + " makes the wrong kind of object");
    return *typed;
}

void detach(platform::DisplayObject& child)
{
    if (platform::DisplayObjectContainer* parent = child.parent())
        parent->removeChild(child);
}

} // namespace

const platform::Class& GameBase::DEFAULT_ENGINE() { return QuestEngine::staticClass(); }

GameBase::GameBase(const platform::Class* menu, const platform::Class* settings, const platform::Class* hud,
                   platform::RefPtr<display::Splash> splash, const platform::Class* intro,
                   const platform::Class* engineClass)
    : _menuClass(menu), _settingsClass(settings), _hudClass(hud), _splash(std::move(splash)), _introClass(intro),
      _engineClass(engineClass ? engineClass : &DEFAULT_ENGINE())
{
    if (!_engineClass->derivesFrom(QuestEngine::staticClass()))
        throw std::logic_error("The engine class " + _engineClass->textForm() + " does not extend QuestEngine");
    // Start-up waits for a later turn of the loop, so the creator can finish, add this object to
    // the stage and attach listeners before the first event is sent.
    platform::Loop::current().schedule(0, this, [this] {
        if (stage())
            startUp();
        else
            addEventListener(platform::Event::ADDED_TO_STAGE, this, &GameBase::onAddedToStage, 0,
                             platform::Hold::Strong);
    });
}

GameBase::~GameBase() = default;

void GameBase::onAddedToStage(platform::Event&) { startUp(); }

void GameBase::startUp()
{
    // Being added to the stage again later must not run the start-up a second time.
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &GameBase::onAddedToStage);
    // A touch screen has no context menu to turn on.
    if (_splash)
        showSplash();
    else if (_introClass)
        showIntro();
    else
        prepareEngine();
}

void GameBase::showSplash()
{
    _splash->addEventListener(EngineEvent::DESTROY, this, &GameBase::onSplashDestroy);
    addChild(*_splash);
}

void GameBase::onSplashDestroy(platform::Event&)
{
    // Detaching the splash and clearing _splash may drop the last other references while the
    // splash is still sending this event, so a local one keeps it alive to the end.
    platform::Ref<platform::DisplayObject> splash(*_splash);
    splash->removeEventListener(EngineEvent::DESTROY, this, &GameBase::onSplashDestroy);
    detach(splash.get());
    _splash = nullptr;
    if (_introClass)
        showIntro();
    else
        prepareEngine();
}

void GameBase::showIntro()
{
    _intro = construct<display::Intro>(*_introClass, "intro class");
    _intro->addEventListener(EngineEvent::DESTROY, this, &GameBase::onIntroDestroy);
    addChild(*_intro);
}

void GameBase::onIntroDestroy(platform::Event&)
{
    platform::Ref<platform::DisplayObject> intro(*_intro);
    intro->removeEventListener(EngineEvent::DESTROY, this, &GameBase::onIntroDestroy);
    detach(intro.get());
    _intro = nullptr;
    _introClass = nullptr;
    prepareEngine();
}

void GameBase::prepareEngine()
{
    if (_engine)
        return;
    // Prepared now, started at the first game.
    GpuLayer::init(*this, 1, false, false);
    _engine = construct<QuestEngine>(*_engineClass, "engine class");
    // Sent before the view is added and before the first cycle, which lets listeners set up the
    // engine ahead of its first init().
    dispatchEvent(EngineEvent(EngineEvent::INIT, platform::Value(platform::RefPtr<platform::Object>(_engine))));
    // The engine is owned by this object and keeps the callback; a strong reference in it would
    // make the two hold each other for good.
    platform::Weak<GameBase> self(this);
    _engine->setEndGame([self] {
        if (GameBase* game = self.get())
            game->startCycle();
    });
    addChild(_engine->engineView());
    startCycle();
}

void GameBase::startCycle()
{
    platform::trace("GameBase.start");
    removeHud();
    _engine->init(*platform::make<QuestView>());
    // This is also sent in the first cycle, before a game has run, so listeners must not take it
    // as proof that one was played.
    dispatchEvent(EngineEvent(EngineEvent::END_GAME, platform::Value(platform::RefPtr<platform::Object>(_engine))));
    if (_menuClass)
        openMenu();
    else
        startGame(nullptr);
}

void GameBase::removeHud()
{
    if (!_hudClass || !_hud)
        return;
    platform::Ref<Hud> hud(*_hud);
    // Cleared first, so hud() already answers null while the old HUD is being taken apart. The
    // steps after it undo what continueGame() did.
    _hud = nullptr;
    hud->removeEventListener(EngineEvent::END_GAME, static_cast<display::Engine*>(_engine.get()),
                             &display::Engine::onEndGame);
    GpuLayer::cleanFront(hud.get());
    detach(hud.get());
    hud->destroy();
}

// The engine must have been prepared before this is called, as the pointer is not checked.
void GameBase::resetGame() { _engine->endGame(); }

void GameBase::openMenu()
{
    platform::Ref<platform::DisplayObject> menu = construct<platform::DisplayObject>(*_menuClass, "menu class");
    menu->addEventListener(EngineEvent::DESTROY, this, &GameBase::onMenuDestroy);
    menu->addEventListener(EngineEvent::OPEN_SETTINGS, this, &GameBase::onOpenSettings);
    addChild(menu);
}

void GameBase::onMenuDestroy(platform::Event& e)
{
    auto* menu = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!menu)
        throw std::logic_error("The menu's \"destroy\" came from no menu");
    platform::Ref<platform::DisplayObject> held(*menu);
    menu->removeEventListener(EngineEvent::DESTROY, this, &GameBase::onMenuDestroy);
    menu->removeEventListener(EngineEvent::OPEN_SETTINGS, this, &GameBase::onOpenSettings);
    // The menu's own event is passed on to the application's listeners before the game starts. The
    // menu is not detached here; continueGame() takes it away after a delay.
    dispatchEvent(e);
    startGame(menu);
}

void GameBase::onOpenSettings(platform::Event&)
{
    if (!_settingsClass)
        throw std::logic_error("The menu asked for settings, but the application has no settings class");
    platform::Ref<platform::DisplayObject> settings =
        construct<platform::DisplayObject>(*_settingsClass, "settings class");
    settings->addEventListener(EngineEvent::DESTROY, this, &GameBase::onSettingsDestroy);
    addChild(settings);
}

void GameBase::onSettingsDestroy(platform::Event& e)
{
    auto* settings = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!settings)
        return;
    settings->removeEventListener(EngineEvent::DESTROY, this, &GameBase::onSettingsDestroy);
    detach(*settings);
}

void GameBase::startGame(platform::DisplayObject* launcher)
{
    platform::trace("GameBase.startGame");
    _launcher = platform::Weak<platform::DisplayObject>(launcher);
    if (!GpuLayer::initialized()) {
        // The listener goes on before loading starts, so a completion sent during the load call is
        // heard as well.
        GpuLayer::addEventListener(platform::Event::COMPLETE, this, &GameBase::onGpuComplete);
        GpuLayer::loadGpuLayer();
        return;
    }
    continueGame();
}

void GameBase::onGpuComplete(platform::Event&)
{
    GpuLayer::removeEventListener(platform::Event::COMPLETE, this, &GameBase::onGpuComplete);
    continueGame();
}

void GameBase::continueGame()
{
    // Taking the launcher out of the field means its removal is scheduled once. It is empty when
    // the game started without a menu.
    if (platform::RefPtr<platform::DisplayObject> launcher = std::exchange(_launcher, {}).strong()) {
        platform::Weak<platform::DisplayObject> menu(launcher);
        // The timer holds the menu weakly and checks its parent, because within those 550 ms the
        // menu may have been destroyed or moved elsewhere.
        platform::Loop::current().schedule(LAUNCHER_REMOVAL_MS, this, [this, menu] {
            if (platform::DisplayObject* m = menu.get(); m && m->parent() == this)
                removeChild(*m);
        });
    }
    if (_hudClass && !_hud) {
        _hud = construct<Hud>(*_hudClass, "HUD class");
        _hud->addEventListener(EngineEvent::END_GAME, static_cast<display::Engine*>(_engine.get()),
                               &display::Engine::onEndGame);
        addChild(*_hud);
        GpuLayer::toFront(*_hud);
    }
    // Comes last, so listeners find the HUD already in place.
    dispatchEvent(EngineEvent(EngineEvent::START, platform::Value(platform::RefPtr<platform::Object>(_engine))));
}

} // namespace com::quorvane::Ventora
