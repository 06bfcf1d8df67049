#pragma once
// A display object that can be the target of pointer and key events.

#include "platform/display/DisplayObject.h"

namespace platform {

class InteractiveObject : public DisplayObject {
    PLATFORM_CLASS()
public:
    InteractiveObject();

    /// Whether the object itself can be the target of pointer events.
    [[nodiscard]] bool mouseEnabled() const noexcept { return _mouseEnabled; }
    void setMouseEnabled(bool on) noexcept { _mouseEnabled = on; }

private:
    bool _mouseEnabled = true;
};

} // namespace platform
