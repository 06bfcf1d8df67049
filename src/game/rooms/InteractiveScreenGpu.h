#pragma once
// The base of every room: its background picture moves onto the GPU layer at each showing, its
// closed door shows as one cropped GPU image (rebuilt on resize and on re-entry) until the win
// sequence opens it, and keypads and safes open without the common popup frame.

#include "engine/Ventora/InteractiveScreen.h"
#include "platform/core/Ref.h"
#include "platform/display/Bitmap.h"
#include "platform/gpu/GpuImage.h"

#include <string_view>

namespace platform {
class Rectangle;
}

namespace com::quorvane::display::events {
class ScreenEvent;
}

namespace Runequay {

class InteractiveScreenGpu : public com::quorvane::Ventora::InteractiveScreen {
    PLATFORM_CLASS()
public:
    /// `roomName` names the background picture; empty takes the class's own name, which a room
    /// built from a table row does not have yet while it is constructed.
    explicit InteractiveScreenGpu(const platform::Class* graphicsClass, unsigned defaultState = 1,
                                  std::string_view roomName = {});

    com::quorvane::display::Actor& createActor(const platform::Class* actorClass, platform::Value anim = 1) override;
    void createPopup(const platform::Class* lookClass = nullptr, bool usePopupClass = true,
                     const platform::Class* overrideGraphicsClass = nullptr, bool center = true) override;
    void removeStaticDoorImage(com::quorvane::display::events::ScreenEvent* e = nullptr);

    /// The closed door's image while it is on the GPU layer.
    [[nodiscard]] platform::GpuImage* door() const noexcept { return _door.get(); }
    [[nodiscard]] platform::Bitmap* background() const noexcept { return _bg.get(); }
    /// The crop of the door's first leaf (and the mirrored second) in design units.
    [[nodiscard]] static platform::Rectangle doorCrop(const platform::Class& doorClass, std::size_t leafParts);

protected:
    com::quorvane::Ventora::LookItem&
    createLookItem(const platform::Class* itemGraphics, const platform::Class* lookClass = nullptr,
                   bool usePopupClass = true, const platform::Class* overrideGraphicsClass = nullptr,
                   std::optional<platform::Point> loc = std::nullopt, bool center = true) override;

private:
    void loadBackground(std::string_view roomName);
    void createStaticDoorImage(com::quorvane::display::Actor& actor);
    void dropDoor();
    void onLoaded(platform::Event& e);
    void onUnloaded(platform::Event& e);
    void onDoorUnloaded(com::quorvane::display::events::ScreenEvent& e);
    void onReentered(platform::Event& e);
    void onGpuResize(platform::Event& e);
    void onDestroy(platform::Event& e);

    platform::RefPtr<platform::Bitmap> _bg;
    platform::RefPtr<com::quorvane::display::Actor> _doorActor;
    platform::RefPtr<platform::GpuImage> _door;
};

} // namespace Runequay
