#pragma once
// The glow filter drawn over pixels: the picture's alpha blurred, strengthened and coloured,
// around the picture (outer) or inside its edge (inner).

#include "platform/display/GlowFilter.h"
#include "platform/render/Raster.h"

namespace platform {

/// `source` with the glow; an outer glow grows the picture by the blur's reach. Blur sizes are
/// in units and `scale` gives the pixels to a unit.
[[nodiscard]] Raster applyGlow(const Raster& source, const GlowFilter& glow, double scale);

} // namespace platform
