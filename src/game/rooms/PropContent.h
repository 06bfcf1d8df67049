#pragma once
// The props of the rooms that have one: what the player clicks, what it moves or opens, and
// the sound of each click. The kind of prop is the row's side content.

#include <array>
#include <string_view>

namespace Runequay {

struct PropContent {
    unsigned level;
    /// The clickable prop; in a picture room, the hotspot.
    std::string_view prop;
    /// The actor that the prop moves, or the picture that it opens; empty when there is none.
    std::string_view second = {};
    /// The sound of each click, first to fourth; empty plays none. Props with one sound use the first.
    std::array<std::string_view, 4> sounds = {};
    /// The prop lies below the keypad hotspot.
    bool belowHotspot = false;

    /// The props of that level; throws when it has none.
    [[nodiscard]] static const PropContent& of(unsigned level);
};

} // namespace Runequay
