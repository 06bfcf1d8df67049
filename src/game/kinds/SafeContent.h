#pragma once
// What a safe room holds beside its keypad and door: the safe as it stands in the room, a guide
// that opens a picture, a prop that the opened safe sets going, and in a safe-clue room the
// picture that the open safe shows on every tap.

#include <span>
#include <string>
#include <string_view>

namespace Runequay {

struct SafeContent {
    /// What the prop does once the safe is open.
    enum class Prop {
        None,
        /// Plays its frame 2 to the end while the room waits, then rests on frame 3.
        Animates,
        /// The same, and taps pass through it to what lies beneath.
        AnimatesClickThrough,
        /// Shows frame 2 at once.
        Shows,
    };

    unsigned level;
    /// Frame 1 shut, frame 2 open.
    std::string_view safe;
    /// The guide's hotspot; empty when the room has none.
    std::string_view guide = {};
    std::string_view prop = {};
    Prop reaction = Prop::None;
    /// In a safe-clue room, the picture inside the open safe.
    std::string_view clue = {};

    /// The guide's picture: "Pu" and the hotspot's name with its first letter in lower case.
    [[nodiscard]] std::string guidePicture() const;

    /// The safe room of that level; throws when it has none.
    [[nodiscard]] static const SafeContent& of(unsigned level);
    [[nodiscard]] static std::span<const SafeContent> all();
};

/// The guide picture's name of a hotspot, as every room with a guide names it.
[[nodiscard]] std::string guidePictureOf(std::string_view hotspot);

} // namespace Runequay
