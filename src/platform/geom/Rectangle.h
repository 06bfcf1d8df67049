/*
 * Does axis-aligned rectangle arithmetic on a corner and a size, counting zero or negative sizes
 * as empty.
 */
#pragma once

#include "platform/geom/Point.h"

#include <algorithm>

namespace platform {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rectangle&) const = default;
    [[nodiscard]] bool isEmpty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] double right() const { return x + width; }
    [[nodiscard]] double bottom() const { return y + height; }
    [[nodiscard]] bool contains(double px, double py) const
    {
        // Left and top edges are inside, right and bottom outside, so two rectangles side by side
        // never both contain a point on their shared edge.
        return px >= x && px < right() && py >= y && py < bottom();
    }
    /// The smallest rectangle holding both; an empty rectangle adds nothing.
    [[nodiscard]] Rectangle united(const Rectangle& o) const
    {
        if (o.isEmpty())
            return *this;
        if (isEmpty())
            return o;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    [[nodiscard]] Rectangle intersected(const Rectangle& o) const
    {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that merely touch do not intersect: x from 0 to 10 and from 10 to 15 give l =
        // r = 10, and the result is all zeros, without the position of the edge.
        if (r <= l || b <= t)
            return {};
        return {l, t, r - l, b - t};
    }
};

} // namespace platform
