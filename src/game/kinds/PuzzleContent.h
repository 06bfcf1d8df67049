#pragma once
// What a side-puzzle room holds beside its keypad and door: the hotspot that opens its puzzle
// (or, in a maze room, shows its maze), a guide, and the curtain that a solved puzzle raises.

#include <span>
#include <string_view>

namespace Runequay {

struct PuzzleContent {
    unsigned level;
    /// A use item that opens the puzzle, or the look item of a maze.
    std::string_view spot;
    /// The guide's hotspot, or empty.
    std::string_view guide = {};
    /// Frame 1 shut, frame 2 rising (with its "anim" clip), frame 3 up; empty when there is none.
    std::string_view curtain = {};
    /// A maze room's maze picture, opened in the common frame.
    std::string_view maze = {};

    /// The side-puzzle room of that level; throws when it has none.
    [[nodiscard]] static const PuzzleContent& of(unsigned level);
    [[nodiscard]] static std::span<const PuzzleContent> all();
};

} // namespace Runequay
