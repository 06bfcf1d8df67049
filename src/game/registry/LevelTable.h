#pragma once
// The game's levels in play order: row n is the room the player sees as level n, row 0 the
// tutorial.

#include "game/registry/LevelRow.h"

#include <span>

namespace Runequay {

class LevelTable {
public:
    static constexpr unsigned NUM_LEVELS = 201;

    LevelTable() = delete;

    [[nodiscard]] static std::span<const LevelRow> rows();
    /// Throws for a level past the last.
    [[nodiscard]] static const LevelRow& row(unsigned level);
};

} // namespace Runequay
