#pragma once
// Vector content drawn at the transform it shows at, so that it is sharp at any scale.

#include "platform/display/Graphics.h"
#include "platform/render/Raster.h"

namespace platform {

/// Whether the commands would paint anything: clear fills (hit areas) and no strokes paint nothing.
[[nodiscard]] bool paintsAnything(const Graphics& graphics);

/// The commands drawn through `transform` (into pixels), cut to `clip` (in the same pixels). The
/// raster lies on whole pixels; it is empty when nothing would show. Fills are even-odd and
/// close by themselves; strokes have round ends and joins, and a thickness of 0 is one pixel.
[[nodiscard]] Raster rasterize(const Graphics& graphics, const Matrix& transform, const Rectangle& clip);

} // namespace platform
