#pragma once
// The settings panel, opened from the in-game menu: music and sound effects, the reset of
// progress behind a confirm window and, for a signed-in player, the game-services sign-out.
// Closing it returns to the in-game menu, unless a confirmed reset ends the game.

#include "engine/ext/SettingsSound.h"
#include "platform/core/Ref.h"

namespace com::quorvane::display::events {
class EngineEvent;
}

namespace Runequay {

class LangSettings : public com::quorvane::ext::SettingsSound {
    PLATFORM_CLASS()
public:
    LangSettings();

protected:
    void disableButtons() override;
    void enableButtons() override;

private:
    void onAdded(platform::Event& e);
    void onGameServicesReady(platform::Event& e);
    void offerSignOut();
    void updateText();
    void onClick(platform::MouseEvent& e);
    void onSignedOut(platform::Event& e);
    void onSignOutFailed(platform::Event& e);
    void stopWaiting();
    void onDestroy(com::quorvane::display::events::EngineEvent& e);

    platform::Ref<platform::DisplayObject> _quitbtn;
    platform::Ref<platform::DisplayObject> _restorebtn;
    platform::Ref<platform::DisplayObject> _gameservicebtn;
    bool _waitingForGameServices = false;
};

} // namespace Runequay
