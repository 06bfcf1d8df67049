#pragma once
// What a printer room holds beside its keypad and door: the code box whose popup opens it, the
// printer that stands idle until then, the printout it gives, and in two rooms a guide or a
// picture puzzle more.

#include <span>
#include <string_view>

namespace Runequay {

struct PrinterContent {
    unsigned level;
    /// The code box as it stands in the room.
    std::string_view box;
    /// The box's frame once it is open.
    int boxFrame;
    /// Frame 1 idle, frame 2 printing (its "anim" clip is the printout coming out), frame 3 printed.
    std::string_view printer;
    /// The whole room waits while the printer prints, not only the printer.
    bool roomWaits;
    std::string_view sound;
    /// The printed picture that the printer opens once it has printed.
    std::string_view printout;
    /// The code of the digit coder that the box opens instead of a number safe, or empty.
    std::string_view coder = {};
    /// The guide's hotspot, or empty.
    std::string_view guide = {};
    /// The hotspot of a picture puzzle, or empty.
    std::string_view puzzle = {};

    /// The printer room of that level; throws when it has none.
    [[nodiscard]] static const PrinterContent& of(unsigned level);
    [[nodiscard]] static std::span<const PrinterContent> all();
};

} // namespace Runequay
