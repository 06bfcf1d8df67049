#pragma once
// The main menu: the background with the logo, Play and the game-services button. It signs the
// player in silently at the first menu of a run (and interactively on the first launch), and
// the button shows the achievements once the player is signed in.

#include "engine/utils/GraphicsDesignExtension.h"

namespace platform {
class MouseEvent;
}

namespace Runequay {

class Menu : public com::quorvane::utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    Menu();

    /// Puts in the background and the logo, fits the menu to the width and, unless a
    /// sign-in runs, hides the busy animation.
    void updateExternalGraphics();
    [[nodiscard]] bool signingIn() const noexcept { return _inLoginProcess; }

private:
    static constexpr int SIGNED_OUT = 1;
    static constexpr int SIGNED_IN = 2;

    void onAdded(platform::Event& e);
    void gameServicesReady(platform::Event& e);
    void startSignIn(bool alsoTryNonSilently);
    void onSilentSuccess(platform::Event& e);
    void onSilentFailure(platform::Event& e);
    void onNonSilentDone(platform::Event& e);
    void onAchievementsClosed(platform::Event& e);
    void onClick(platform::MouseEvent& e);
    void play();

    void listenToSignIn(void (Menu::*success)(platform::Event&), void (Menu::*failure)(platform::Event&));
    void stopListeningToSignIn();
    void disableMenu();
    void enableMenu();
    void showSignedIn(bool signedIn);

    platform::Ref<platform::DisplayObject> _startbtn;
    platform::Ref<platform::DisplayObject> _levelbtn;
    platform::Ref<platform::DisplayObject> _gameservicebtn;
    bool _alsoTryNonSilenty = false;
    bool _inLoginProcess = false;
};

} // namespace Runequay
