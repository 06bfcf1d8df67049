#pragma once
// Counting and stepping through UTF-8 text by characters; text fields index by character.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf8 {

/// The code point at `pos`, moving `pos` past it; a broken sequence reads as one U+FFFD byte.
char32_t next(std::string_view s, std::size_t& pos);
/// Characters in the text.
std::size_t length(std::string_view s);
/// The byte offset of character `index` (the end of the text when past it).
std::size_t offset(std::string_view s, std::size_t index);
void append(std::string& out, char32_t c);

} // namespace platform::utf8
