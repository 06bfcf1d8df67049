#pragma once

#include <filesystem>
#include <vector>

namespace bake {

/// Writes graphics/index.json: every class, and the tree file that holds it.
void bakeIndex(const std::filesystem::path& out, const std::vector<std::filesystem::path>& trees);

} // namespace bake
