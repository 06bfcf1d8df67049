#pragma once
// The application object at the root of the display list. It starts up in a fixed order (a
// splash, an intro, the engine, then the main menu), starts a game when the player leaves the
// menu, owns the HUD while a game runs and goes back to the menu when a game ends. Each stage
// is announced by an engine event on the application itself.
//
// The splash and the intro send "destroy" when they end; the splash comes ready-made, the intro
// as a class (extending Intro) constructed without arguments.

#include "engine/display/Splash.h"
#include "platform/core/Class.h"
#include "platform/display/Sprite.h"

namespace com::quorvane::display {
class Hud;
}

namespace com::quorvane::Ventora {

class QuestEngine;

class GameBase : public platform::Sprite {
    PLATFORM_CLASS()
public:
    /// The engine class used when none is given.
    static const platform::Class& DEFAULT_ENGINE();

    /// `engineClass` must be `QuestEngine` or extend it.
    explicit GameBase(const platform::Class* menu = nullptr, const platform::Class* settings = nullptr,
                      const platform::Class* hud = nullptr, platform::RefPtr<display::Splash> splash = nullptr,
                      const platform::Class* intro = nullptr, const platform::Class* engineClass = nullptr);
    ~GameBase() override;

    /// Ends the running game; the menu opens again as after any end of a game.
    void resetGame();

    /// Null until the engine is prepared.
    [[nodiscard]] QuestEngine* engine() const noexcept { return _engine.get(); }
    /// The HUD while a game runs.
    [[nodiscard]] display::Hud* hud() const noexcept { return _hud.get(); }

private:
    void onAddedToStage(platform::Event& e);
    void startUp();
    void showSplash();
    void onSplashDestroy(platform::Event& e);
    void showIntro();
    void onIntroDestroy(platform::Event& e);
    void prepareEngine();
    void startCycle();
    void removeHud();
    void openMenu();
    void onMenuDestroy(platform::Event& e);
    void onOpenSettings(platform::Event& e);
    void onSettingsDestroy(platform::Event& e);
    void startGame(platform::DisplayObject* launcher);
    void onGpuComplete(platform::Event& e);
    void continueGame();

    const platform::Class* _menuClass;
    const platform::Class* _settingsClass;
    const platform::Class* _hudClass;
    platform::RefPtr<display::Splash> _splash;
    const platform::Class* _introClass;
    const platform::Class* _engineClass;
    platform::RefPtr<display::Intro> _intro;
    platform::RefPtr<QuestEngine> _engine;
    platform::RefPtr<display::Hud> _hud;
    /// The closed menu while the game start waits for the GPU layer.
    platform::Weak<platform::DisplayObject> _launcher;
};

} // namespace com::quorvane::Ventora
