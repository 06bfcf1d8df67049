#pragma once
// The in-game menu, opened from the HUD: a video for diamonds, the shop, more games, level
// select, the settings panel, the way back to the main menu and, once game services are ready,
// their sign-in or achievements. It closes by naming the next panel, or none to return to the game.

#include "engine/ext/Settings.h"
#include "game/screens/Purchasescreen.h"
#include "platform/core/Ref.h"

#include <string_view>
#include <vector>

namespace platform {
class MouseEvent;
class MovieClip;
} // namespace platform

namespace com::quorvane::display::events {
class EngineEvent;
}

namespace Runequay {

class HintSettings : public com::quorvane::ext::Settings {
    PLATFORM_CLASS()
public:
    /// The panels that the menu leads to, by class name.
    static constexpr std::string_view SHOP_CLASS = Purchasescreen::CLASS_NAME;
    static constexpr std::string_view MORE_GAMES_CLASS = "Moregamesscreen";
    static constexpr std::string_view LEVEL_SELECT_CLASS = "Levelselect";
    /// The game-services button's frames.
    static constexpr int SIGN_IN = 1;
    static constexpr int ACHIEVEMENTS = 2;

    HintSettings();

    [[nodiscard]] platform::MovieClip& gameServiceButton() const noexcept { return *_gameservicebtn; }

protected:
    void disableButtons() override;
    void enableButtons() override;

private:
    void onAdded(platform::Event& e);
    void onGameServicesReady(platform::Event& e);
    void showGameServices();
    /// The row's x positions, with or without the game-services button.
    void layOut(bool withGameServices);
    void updateText();
    void onClick(platform::MouseEvent& e);
    void watch();
    void openGameServices();
    void onAdAnswer(platform::Event& e);
    void onAchievementsClosed(platform::Event& e);
    void onSignIn(platform::Event& e);
    void onSignInFailed(platform::Event& e);
    /// Ends a wait for game services: the overlay goes and the buttons work again.
    void endWait();
    void stopListening();
    void onDestroy(com::quorvane::display::events::EngineEvent& e);

    std::vector<platform::Ref<platform::DisplayObject>> _buttons;
    platform::Ref<platform::MovieClip> _gameservicebtn;
    platform::Ref<platform::DisplayObject> _gameservicetxt;
    bool _waitingForGameServices = false;
};

} // namespace Runequay
