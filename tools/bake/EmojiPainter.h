#pragma once

#include <map>
#include <string>

namespace bake {

/// Draws colour emoji as pictures. librsvg draws them black, so the bake paints them itself.
class EmojiPainter {
public:
    /// The emoji as a PNG data URI, at the size the font's pictures are drawn at. Empty when the
    /// font has no picture for it.
    const std::string& dataUri(const std::string& emoji);

    static constexpr const char* FONT = "Noto Color Emoji";

private:
    std::map<std::string, std::string> _painted;
};

} // namespace bake
