#pragma once
// Breaks text into lines and measures them. The drawing module installs the engine that knows
// the fonts; text fields measure through whichever engine is installed.

#include "platform/display/TextFormat.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

struct TextLine {
    /// Byte range of the line in the text, without its line break.
    std::size_t begin = 0;
    std::size_t length = 0;
    /// Where the line sits in the field, set by the field (the engine leaves them 0).
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    /// From the top of the line to its baseline.
    double ascent = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    /// The widest line and the sum of the line heights with the leading between them.
    double width = 0;
    double height = 0;
};

class TextLayoutEngine {
public:
    virtual ~TextLayoutEngine() = default;

    /// Lays out UTF-8 text in one complete format. Lines break at '\n' and, when `wrapWidth`
    /// is above 0, between words so that no line is wider (a word longer than that stands alone).
    [[nodiscard]] virtual TextLayout layout(std::string_view text, const TextFormat& format,
                                            double wrapWidth) const = 0;

    /// The engine that text fields use; null puts the fallback back.
    static void install(std::shared_ptr<const TextLayoutEngine> engine);
    [[nodiscard]] static const TextLayoutEngine& current();
};

/// A crude measure for tests that run without fonts: every character is 0.6 of the size wide,
/// every line 1.2 of it high. Nothing drawn is measured with it.
class FallbackTextLayout final : public TextLayoutEngine {
public:
    [[nodiscard]] TextLayout layout(std::string_view text, const TextFormat& format, double wrapWidth) const override;
};

} // namespace platform
