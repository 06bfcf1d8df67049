#pragma once
// The application: answers the engine's stage events with the game's own set-up, game start and
// game end, pauses while the application is in the background, and owns the Back key outside
// the in-game panels (an exit confirmation in the menu, a quit confirmation in a game).

#include "engine/Ventora/GameBase.h"
#include "game/shell/GameParts.h"

namespace platform {
class KeyboardEvent;
}

namespace com::quorvane::display::events {
class ScreenEvent;
}

namespace Runequay {

class ResetWindow;

class MobileMain : public com::quorvane::Ventora::GameBase {
    PLATFORM_CLASS()
public:
    /// Installs the parts for the menu and the shell; add the object to the stage to start.
    explicit MobileMain(GameParts parts);
    ~MobileMain() override;

    /// The open confirm window, or null.
    [[nodiscard]] ResetWindow* confirmWindow() const noexcept { return _window.get(); }

private:
    enum class Back { None, Menu, Game };

    void init(platform::Event& e);
    void menuAssetsLoaded();
    void onCloseMenu(platform::Event& e);
    void end_game(platform::Event& e);
    void startGame(platform::Event& e);
    void finishedLoadingFirstLevel();
    void barebonesLoaded();
    void fitViewToFirstScreen();
    void onFirstScreen(com::quorvane::display::events::ScreenEvent& e);
    void onPause(platform::Event& e);
    void onResume(platform::Event& e);
    void onResize(platform::Event& e);

    void setBack(Back mode);
    void keyDownMenu(platform::KeyboardEvent& e);
    void keyDownGame(platform::KeyboardEvent& e);
    void anyKeyExit(platform::KeyboardEvent& e);
    void anyKeyQuit(platform::KeyboardEvent& e);
    void onExitWindowDestroy(platform::Event& e);
    void onQuitWindowDestroy(platform::Event& e);
    /// Takes the open window and its any-key handler away, whichever it is.
    void discardWindow();
    void quit();

    GameParts& _parts;
    platform::RefPtr<ResetWindow> _window;
};

} // namespace Runequay
