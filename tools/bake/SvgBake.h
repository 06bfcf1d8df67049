#pragma once

#include <filesystem>
#include <optional>

namespace bake {

/// Bakes one SVG source into `out`: graphics/<file>.json with its leaves in graphics/<file>/,
/// and the flat pictures that it names. The depfile lists every file that the bake read.
void bakeSvg(const std::filesystem::path& source, const std::filesystem::path& out,
             const std::optional<std::filesystem::path>& depfile);

} // namespace bake
