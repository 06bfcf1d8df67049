#pragma once
// A glow around (or inside) an object's picture. Data only: the drawing module renders it.

#include <cstdint>

namespace platform {

struct GlowFilter {
    uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    /// Shows the glow alone, without the object's own picture.
    bool knockout = false;

    bool operator==(const GlowFilter&) const = default;
};

} // namespace platform
