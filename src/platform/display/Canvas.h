#pragma once
// Where pictures are drawn: the window's frame, or a picture in memory. The GPU layer and
// the display tree both draw through it, so neither sees the drawing library.

#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"

#include <cstdint>
#include <optional>

namespace platform {

struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool operator==(const ColorTransform&) const = default;
    /// Paints everything one solid colour (0xRRGGBB), keeping its alpha.
    static ColorTransform tint(uint32_t rgb)
    {
        return {0, 0, 0, 1, double((rgb >> 16) & 255), double((rgb >> 8) & 255), double(rgb & 255), 0};
    }
    /// `inner` seen through this one.
    [[nodiscard]] ColorTransform concat(const ColorTransform& inner) const
    {
        return {redMultiplier * inner.redMultiplier,
                greenMultiplier * inner.greenMultiplier,
                blueMultiplier * inner.blueMultiplier,
                alphaMultiplier * inner.alphaMultiplier,
                redOffset + redMultiplier * inner.redOffset,
                greenOffset + greenMultiplier * inner.greenOffset,
                blueOffset + blueMultiplier * inner.blueOffset,
                alphaOffset + alphaMultiplier * inner.alphaOffset};
    }
};

enum class BlendMode : uint8_t { Normal, Add, Multiply, Screen };

struct DrawStyle {
    double alpha = 1;
    ColorTransform color;
    BlendMode blend = BlendMode::Normal;
    bool smooth = true;
    /// Part of the picture to draw; all of it when absent.
    std::optional<Rectangle> sourceRect;
    /// A small picture drawn many times a frame at ever new sizes, as particles are: scaled on
    /// the fly with a plain bilinear filter, and no scaled copy kept.
    bool sprite = false;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    [[nodiscard]] virtual int width() const = 0;
    [[nodiscard]] virtual int height() const = 0;
    /// Draws a picture; `transform` maps picture pixels to canvas pixels.
    virtual void drawBitmap(const BitmapData& picture, const Matrix& transform, const DrawStyle& style = {}) = 0;
    /// Fills a rectangle given in canvas pixels with unmultiplied ARGB.
    virtual void fillRect(const Rectangle& r, uint32_t argb) = 0;
    /// Clears to transparent black (or to `argb`).
    virtual void clear(uint32_t argb = 0) = 0;
};

} // namespace platform
