/*
 * Decodes and encodes UTF-8 one code point at a time. Counting and index lookup walk the text from
 * its start with the same decoder, so they agree on broken input too, and their cost grows with
 * the length walked.
 */
#include "platform/display/Utf8.h"

namespace platform::utf8 {

// pos must be below s.size(), since the first byte is read without a check.
char32_t next(std::string_view s, std::size_t& pos)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b = byte(pos);
    if (b < 0x80) {
        ++pos;
        return b;
    }
    std::size_t extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
    if (extra == 0 || pos + extra >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits: for C3 A9, 0x1F leaves 3, and joining 0x29
    // gives U+00E9.
    char32_t c = b & (0x3F >> extra);
    for (std::size_t i = 1; i <= extra; ++i) {
        unsigned char cont = byte(pos + i);
        if ((cont >> 6) != 2) {
            // Skips only the lead byte, so an intact character right after it is still read.
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    pos += extra + 1;
    return c;
}

std::size_t length(std::string_view s)
{
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size(); ++n)
        next(s, pos);
    return n;
}

std::size_t offset(std::string_view s, std::size_t index)
{
    std::size_t pos = 0;
    for (std::size_t i = 0; i < index && pos < s.size(); ++i)
        next(s, pos);
    return pos;
}

void append(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace platform::utf8
