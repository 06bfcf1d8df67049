#pragma once

#include "bake/FontCatalog.h"
#include "bake/Source.h"

#include <filesystem>
#include <vector>

namespace bake {

struct DrawingFacts {
    double width = 0, height = 0;
    /// Every file that the drawing reads, for the build to watch.
    std::vector<std::filesystem::path> reads;
};

/// Refuses what librsvg would draw wrongly or silently leave out: missing faces, files and ids,
/// feDropShadow, style sheets. Rewrites file references as absolute URIs, so that the drawing
/// no longer depends on which file each element came from.
DrawingFacts checkDrawing(Source& source, const FontCatalog& fonts);

} // namespace bake
