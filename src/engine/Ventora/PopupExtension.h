#pragma once
// The base of every popup screen. It knows whether it is shown in the popup layer, reaches the
// layer's close button and switches it off, on, away and back, binds the popup button hover to
// its own buttons and can mirror its state onto an item of the room that opened it.

#include "engine/Ventora/InteractiveScreen.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

#include <functional>

namespace platform {
class DisplayObject;
class MouseEvent;
} // namespace platform

namespace com::quorvane::display::events {
class EngineEvent;
class ScreenEvent;
} // namespace com::quorvane::display::events

namespace com::quorvane::Ventora {

class PopupScreen;

class PopupExtension : public InteractiveScreen {
    PLATFORM_CLASS()
public:
    explicit PopupExtension(const platform::Class* graphicsClass = nullptr, unsigned defaultState = 1);
    /// For construction by class.
    explicit PopupExtension(const platform::Value& graphicsClass);

    /// Exactly when the screen sits in the popup layer.
    [[nodiscard]] bool isPopup() const override;
    /// The layer's close button, found once per opening; null outside the layer.
    [[nodiscard]] platform::DisplayObject* closebtn();
    /// The room class that shows this popup's mirror, or null.
    [[nodiscard]] const platform::Class* mirrorScreen() const noexcept { return _mirrorScreen; }
    /// What the room's mirror shows of this popup; a popup that mirrors itself must override it.
    [[nodiscard]] virtual platform::Value getMirrorData();

protected:
    void bindHover(platform::DisplayObject& obj);
    void unbindHover(platform::DisplayObject& obj);

    /// Each takes effect one turn later, and only while the popup is still in the layer.
    void disableCloseButton();
    void enableCloseButton();
    void hideCloseButton();
    void showCloseButton();

    /// Calls func once after ms (0: on the next turn), unless the popup is gone by then.
    void delay(std::function<void()> func, unsigned ms = 0);

    void mirrorOn(const platform::Class* mirrorScreen) { _mirrorScreen = mirrorScreen; }
    void mirrorOff();

private:
    [[nodiscard]] PopupScreen* layer() const;
    void laterInLayer(void (PopupExtension::*change)(PopupScreen& layer, platform::DisplayObject& button));
    void blockClose(PopupScreen& layer, platform::DisplayObject& button);
    void unblockClose(PopupScreen& layer, platform::DisplayObject& button);
    void hideButton(PopupScreen& layer, platform::DisplayObject& button);
    void showButton(PopupScreen& layer, platform::DisplayObject& button);

    void onBlockedClick(platform::MouseEvent& e);
    void onUnloaded(display::events::ScreenEvent& e);
    void onDestroyed(display::events::EngineEvent& e);

    platform::Weak<platform::DisplayObject> _closeBtn;
    const platform::Class* _mirrorScreen = nullptr;
};

} // namespace com::quorvane::Ventora
