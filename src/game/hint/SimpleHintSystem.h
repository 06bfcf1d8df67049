#pragma once
// The paid solution picture of a room. Its static face puts a hint button on each side-puzzle
// popup and sells the picture once per popup class and Play; an instance is the HUD panel that
// shows the picture until a tap anywhere or the Back key closes it.

#include "engine/ext/Settings.h"
#include "platform/core/Ref.h"
#include "platform/geom/Point.h"

#include <string>

namespace platform {
class Bitmap;
class MouseEvent;
} // namespace platform

namespace com::quorvane::display::events {
class EngineEvent;
}

namespace com::quorvane::Ventora {
class PopupExtension;
}

namespace Runequay {

class SimpleHintSystem : public com::quorvane::ext::Settings {
    PLATFORM_CLASS()
public:
    /// How far the bulb of a bought button sits lower, once its price is gone.
    static constexpr double BULB_DROP = 10;

    /// At every Play: the panel and button graphics, where a made button stands (its y) and
    /// where the picture lies in the panel. Forgets every button and purchase of the last Play.
    static void init(const platform::Class* graphicsClass, const platform::Class* graphicsButtonClass,
                     platform::Point buttonLoc, platform::Point hintLoc);
    /// Puts the button of the popup's class on the popup, on the next turn, once the popup layer
    /// has given the popup its close button.
    static void createHintButton(com::quorvane::Ventora::PopupExtension& popup);
    /// The button stops answering and leaves the popup; it stays the class's button for the Play.
    static void removeHintButton(com::quorvane::Ventora::PopupExtension& popup);

    /// The panel, made by the HUD from a hint button's press.
    SimpleHintSystem();

    /// The solution picture shown, or null.
    [[nodiscard]] platform::Bitmap* picture() const noexcept { return _hint.get(); }

private:
    void onStage(platform::Event& e);
    void onStageClick(platform::MouseEvent& e);
    void onDestroy(com::quorvane::display::events::EngineEvent& e);
    /// Shows the current room's picture, reloading it when an earlier panel released it.
    void showPicture();
    void releasePicture();

    platform::RefPtr<platform::Bitmap> _hint;
    std::string _pictureName;
    bool _closed = false;
};

} // namespace Runequay
