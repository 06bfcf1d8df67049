#pragma once
// Graphics that follow the pointer over bound objects in place of the system cursor, and the
// native main cursor drawn from a small graphic.

#include "engine/utils/GraphicsDesignExtension.h"
#include "platform/geom/Point.h"

#include <optional>

namespace platform {
class DisplayObject;
class MouseEvent;
} // namespace platform

namespace com::quorvane::display {

class Hover : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    /// The largest native cursor, each way.
    static constexpr double MAX_CURSOR_SIZE = 32;

    static void bind(platform::DisplayObject& obj, const platform::Class* hover, const platform::Class* force = nullptr,
                     bool refresh = false);
    /// A graphic on show stays until the pointer leaves its object.
    static void unbind(platform::DisplayObject& obj);
    /// Rebuilds obj's hover state at once when the pointer is over its shape.
    static void forceRefresh(platform::DisplayObject& obj);
    /// While suspended only forced graphics show.
    static void suspend(bool showMouse = true);
    static void unsuspend();

    static void setMainCursor(const platform::Class* graphics, std::optional<platform::Point> hotspot = std::nullopt);
    static void fixMainCursor();
    static void returnToNative();

    /// The graphic on show, or null.
    static Hover* instance();
    [[nodiscard]] static bool suspended();

    /// Placed at the stage point of the event that made it; follows the pointer until destroyed.
    Hover(const platform::Class* graphics, const platform::MouseEvent& mouse);
    void destroy();

private:
    void onMove(platform::MouseEvent& e);
};

} // namespace com::quorvane::display
