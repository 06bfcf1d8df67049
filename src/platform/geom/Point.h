/*
 * Holds a 2D coordinate pair and measures its distance from the origin.
 */
#pragma once

#include <cmath>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
    [[nodiscard]] double length() const { return std::hypot(x, y); }
};

} // namespace platform
