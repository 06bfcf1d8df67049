#pragma once
// The popups of the safe, printer and side-puzzle rooms, one registered class each, named after
// their room: "Pu" + room + "Safe", "Coder", "Order", "Maze" or "Puzzle", in the room's popup
// package. A safe's class has `Safe` itself as its direct base, so it opens without the frame.

#include "platform/core/Class.h"

#include <string_view>

namespace Runequay {

struct LevelRow;

class KindPopups {
public:
    KindPopups() = delete;

    static constexpr std::string_view SAFE = "Safe";
    static constexpr std::string_view CODER = "Coder";
    static constexpr std::string_view ORDER = "Order";
    static constexpr std::string_view MAZE = "Maze";
    static constexpr std::string_view PUZZLE = "Puzzle";

    /// Registers every popup of these rooms; later calls change nothing.
    static void registerClasses();
    /// The popup of that row with that suffix; throws when the room has none.
    [[nodiscard]] static const platform::Class& of(const LevelRow& row, std::string_view suffix);
};

} // namespace Runequay
