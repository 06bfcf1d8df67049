#pragma once
// Who listens for "enterFrame", on the stage or off it, in the order they started listening.

#include "platform/core/Ref.h"

#include <vector>

namespace platform {

class DisplayObject;

class FrameListeners {
public:
    /// Starts watching listener registrations; display objects call it as they are made.
    static void install();
    /// The display objects that listen now, oldest listener first.
    [[nodiscard]] static std::vector<Ref<DisplayObject>> listening();
    [[nodiscard]] static bool any();
};

} // namespace platform
