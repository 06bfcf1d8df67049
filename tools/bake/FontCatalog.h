#pragma once

#include <string>

namespace bake {

/// The faces that fontconfig offers. A family that it would quietly replace counts as missing.
class FontCatalog {
public:
    /// Empty when the family is installed, else a note on what would be drawn instead.
    [[nodiscard]] std::string missing(const std::string& family) const;
};

} // namespace bake
