#pragma once

#include "platform/geom/Rectangle.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bake {

/// Drawn pixels (premultiplied ARGB, row after row) and the rectangle they cover, in units.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    platform::Rectangle rect;

    void writePng(const std::filesystem::path& file) const;
    /// Flattened onto black, since JPEG has no alpha.
    void writeJpeg(const std::filesystem::path& file, int quality) const;
};

} // namespace bake
