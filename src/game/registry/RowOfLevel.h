#pragma once
// The row of a level in one of the content tables that each hold a few levels.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Runequay {

/// Throws naming `what` the level lacks when no row is that level's.
template <class Row> const Row& rowOfLevel(std::span<const Row> rows, unsigned level, std::string_view what)
{
    for (const Row& row : rows)
        if (row.level == level)
            return row;
    throw std::out_of_range("Level " + std::to_string(level) + " has no " + std::string(what));
}

} // namespace Runequay
