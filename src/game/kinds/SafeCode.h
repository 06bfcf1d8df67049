#pragma once
// The number safes of the game: which graphic each level's safe popup shows and the code that
// opens it. Every wheel steps through the digits, so a code is a string of decimal digits with
// one wheel per digit.

#include <span>
#include <string_view>

namespace Runequay {

struct SafeCode {
    unsigned level;
    /// The popup's own graphic: it carries one digit field per wheel and its own close button.
    std::string_view graphic;
    std::string_view code;

    /// The safe of that level; throws when it has none.
    [[nodiscard]] static const SafeCode& of(unsigned level);
    [[nodiscard]] static std::span<const SafeCode> all();
};

} // namespace Runequay
