/*
 * Passes the bounds and hits of a vector drawing on as the shape's own; exact hits ask the
 * drawing, others its bounding box.
 */
#include "platform/display/Shape.h"

namespace platform {

PLATFORM_DEFINE_CLASS(Shape, "Shape", DisplayObject::staticClass())

Shape::Shape()
{
    _graphics.setOnChange([this] { contentChanged(); });
}

Rectangle Shape::contentBounds() const { return _graphics.bounds(); }

bool Shape::hitsContent(Point local, bool exact) const
{
    return exact ? _graphics.hits(local) : _graphics.bounds().contains(local.x, local.y);
}

} // namespace platform
