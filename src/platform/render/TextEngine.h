#pragma once
// Text through the font files of one folder: lines broken and measured for text fields, and
// drawn at the pixel size they show at, so that text is sharp at any window size. Fonts opened
// are kept, so an engine belongs to the game's thread.

#include "platform/display/TextField.h"
#include "platform/display/TextLayoutEngine.h"
#include "platform/render/FontFaces.h"
#include "platform/render/Raster.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <tuple>

namespace platform {

class TextEngine final : public TextLayoutEngine {
public:
    explicit TextEngine(const std::filesystem::path& fontFolder);
    ~TextEngine() override;
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    [[nodiscard]] TextLayout layout(std::string_view text, const TextFormat& format, double wrapWidth) const override;

    /// A field as it shows at `scale` pixels to a unit: background, border, its lines where its
    /// layout puts them, and, while it has the focus, the selection and caret. The picture covers
    /// the field's box, whose origin is the picture's top-left corner.
    [[nodiscard]] Raster draw(const TextField& field, double scale) const;
    /// Lines of `text` in one format, placed as `layout` says (unit coordinates), into a picture
    /// of `width` by `height` units at `scale`.
    [[nodiscard]] Ref<BitmapData> draw(std::string_view text, const TextFormat& format, const TextLayout& layout,
                                       double width, double height, double scale) const;

    [[nodiscard]] const FontFaces& faces() const noexcept { return _faces; }

private:
    struct Font;
    /// The font for a format at a pixel size; null when the folder has no fonts.
    [[nodiscard]] Font* font(const TextFormat& format, double pixelSize) const;
    void drawLines(BitmapData& target, std::string_view text, const TextFormat& format, const TextLayout& layout,
                   double scale) const;

    FontFaces _faces;
    // file, size in quarter pixels, synthetic style
    mutable std::map<std::tuple<std::string, int, int>, std::unique_ptr<Font>> _fonts;
};

} // namespace platform
