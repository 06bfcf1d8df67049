#pragma once
// The wires popup: a board of plugs in a grid, wired at random in pairs, and the pairs of plugs
// that the player must join, one light on the board for each.

#include "platform/geom/Point.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace Runequay {

struct WiresContent {
    unsigned level;
    /// Carries the lights "sol0" to "sol3", frame 1 off and frame 2 on.
    std::string_view board;
    std::array<std::string_view, 16> plugs;
    std::array<std::pair<std::string_view, std::string_view>, 4> pairs;
    platform::Point first;
    platform::Point gap;
    unsigned perRow;
    /// Where a wire meets a plug, from the plug's origin.
    platform::Point socket;

    /// The wires popup of that level; throws when it has none.
    [[nodiscard]] static const WiresContent& of(unsigned level);
    [[nodiscard]] static std::span<const WiresContent> all();
};

} // namespace Runequay
