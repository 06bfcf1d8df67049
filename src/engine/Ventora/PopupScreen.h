#pragma once
// The popup layer: a second view above the main view that shows one popup at a time, loaded
// as an extending view so that the room stays the main screen, optionally inside a common
// frame, and owns the close button that it takes out of the frame or the popup's graphic.

#include "engine/Ventora/QuestView.h"
#include "engine/utils/GraphicsDesignExtension.h"
#include "platform/core/Ref.h"
#include "platform/geom/Point.h"

#include <cstddef>
#include <functional>

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class MouseEvent;
} // namespace platform

namespace com::quorvane::Ventora {

class PopupScreen : public QuestView {
    PLATFORM_CLASS()
public:
    /// Takes the frame's close button and says where it goes.
    using Placement = std::function<platform::Point(platform::DisplayObject&)>;

    PopupScreen();

    static void setCloseBtnManualLocationFunc(Placement func);
    static void setHover(const platform::Class* hover, const platform::Class* buttonHover = nullptr);
    /// The popup screen shown, or null.
    [[nodiscard]] static display::Screen* popup();
    [[nodiscard]] static const platform::Class* closeHover();
    [[nodiscard]] static const platform::Class* buttonHover();

    /// Shows lookClass, inside a new frame of graphicsClass when one is given. The size and
    /// centring are accepted for the callers' sake and do not change the layout.
    void create(const platform::Class* graphicsClass, const platform::Class* lookClass, double screenWidth,
                double screenHeight, bool center = true, const platform::Class* overrideGraphicsClass = nullptr);
    /// Undoes `create`; the engine calls it before taking the layer away. The frame stays.
    void beforeClose();
    void enableClosehover();
    void disableClosehover();
    /// The close button of the popup shown; while `create` loads a popup, the one it will get.
    [[nodiscard]] platform::DisplayObject* closebtn() const noexcept { return _closeBtn.get(); }

    [[nodiscard]] platform::Record getSavedState() const override;

private:
    void settleCloseButton(display::Screen& shown);
    void returnCloseButton();
    void stopHearing(display::Screen& screen);
    void requestClose();

    void onClick(platform::MouseEvent& e);
    void onClosePopup(platform::Event& e);
    void onSwitchRoot(platform::Event& e);
    void onCreateDialog(platform::Event& e);
    void onRemoveDialog(platform::Event& e);
    void onOver(platform::MouseEvent& e);
    void onOut(platform::MouseEvent& e);

    platform::RefPtr<platform::DisplayObject> _closeBtn;
    /// Where the close button came from and its place there, to give it back.
    platform::RefPtr<platform::DisplayObjectContainer> _closeBtnContainer;
    std::size_t _closeBtnIndex = 0;
    platform::RefPtr<utils::GraphicsDesignExtension> _frame;
    const platform::Class* _popupClass = nullptr;
    /// The popup screen whose requests the layer hears.
    platform::Weak<display::Screen> _heard;
};

} // namespace com::quorvane::Ventora
