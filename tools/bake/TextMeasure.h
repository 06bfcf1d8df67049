#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bake {

struct TextStyle {
    std::string font;
    bool bold = false;
    bool italic = false;
    double size = 16;
    double letterSpacing = 0;
    double leading = 0;
};

/// Lays text out as the game will, to size and place text fields the way the drawing shows them.
class TextMeasure {
public:
    struct Extent {
        double width = 0, height = 0;
        /// From the top of the box to the first line's baseline.
        double baseline = 0;
    };

    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    [[nodiscard]] Extent measure(const TextStyle& style, const std::string& content) const;

    /// A CSS colour as 0xRRGGBB.
    static std::optional<uint32_t> parseColor(std::string_view text);

private:
    struct Pango;
    std::unique_ptr<Pango> _pango;
};

} // namespace bake
