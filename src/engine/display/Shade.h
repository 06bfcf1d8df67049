#pragma once
// A solid rectangle laid over an object's box, with a margin on every side; one shade is
// recorded for each object at a time.

#include "platform/display/Shape.h"

#include <cstdint>

namespace com::quorvane::display {

class Shade : public platform::Shape {
    PLATFORM_CLASS()
public:
    /// Adds the shade on top of the object's parent, in place of the object's earlier record.
    static void create(platform::DisplayObject& object, uint32_t color = 0, double margin = 0.5);
    /// Takes the object's recorded shade away; without one it does nothing.
    static void remove(platform::DisplayObject& object);

    /// Measured in the object's parent's space, as the object's box from its origin.
    Shade(const platform::DisplayObject& object, uint32_t color, double margin);
};

} // namespace com::quorvane::display
