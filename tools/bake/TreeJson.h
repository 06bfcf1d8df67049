#pragma once

#include "bake/Tree.h"

#include <string>
#include <vector>

namespace bake {

/// The tree file of one source, `{"version": 1, "classes": {...}}`, once its leaves are drawn.
/// Leaves that draw nothing are left out.
std::string treeJson(const std::vector<ClassTree>& classes, const std::vector<Leaf>& leaves);

} // namespace bake
