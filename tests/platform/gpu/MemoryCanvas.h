/*
 * Renders in software into a BitmapData that the canvas owns, so a test can read exact pixels
 * back. drawBitmap inverts the transform once, walks every canvas pixel, and sends each one that
 * lands in the source through colored and then blend. blend reads the pixel already there, mixes
 * in doubles and writes the result back, so the order of draws matters. fillRect and clear go
 * straight to the picture without any mixing.
 */
#pragma once
// A canvas over a picture in memory, plain enough to trust: each canvas pixel's centre is
// mapped back into the picture and the nearest pixel taken. Normal and additive blending.

#include "platform/display/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

class MemoryCanvas final : public Canvas {
public:
    MemoryCanvas(int width, int height) : _picture(make<BitmapData>(width, height, true, 0)) {}

    [[nodiscard]] int width() const override { return _picture->width(); }
    [[nodiscard]] int height() const override { return _picture->height(); }

    void drawBitmap(const BitmapData& picture, const Matrix& transform, const DrawStyle& style) override
    {
        // Counted before any pixel is tested, so a picture that lands wholly outside the canvas
        // still adds one.
        ++draws;
        Matrix back = transform.inverted();
        Rectangle source = style.sourceRect.value_or(picture.rect());
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                Point q = back.apply(Point{x + 0.5, y + 0.5});
                if (!source.contains(q.x, q.y))
                    continue;
                blend(x, y, colored(picture.getPixel32(int(std::floor(q.x)), int(std::floor(q.y))), style),
                      style.blend);
            }
        }
    }
    void fillRect(const Rectangle& r, uint32_t argb) override { _picture->fillRect(r, argb); }
    void clear(uint32_t argb) override { _picture->fillRect(_picture->rect(), argb); }

    /// Unmultiplied ARGB.
    [[nodiscard]] uint32_t pixel(int x, int y) const { return _picture->getPixel32(x, y); }

    int draws = 0;

private:
    struct Rgba {
        double a, r, g, b; // unmultiplied, 0..255
    };
    // The style's alpha scales the multiplied part only, not the offset: 255 with multiplier 1,
    // alpha 0.5 and offset 10 gives 137.5. Fractions are kept until blend rounds.
    static Rgba colored(uint32_t argb, const DrawStyle& s)
    {
        const ColorTransform& c = s.color;
        auto ch = [argb](int shift) { return double((argb >> shift) & 255); };
        return {std::clamp(ch(24) * c.alphaMultiplier * s.alpha + c.alphaOffset, 0.0, 255.0),
                std::clamp(ch(16) * c.redMultiplier + c.redOffset, 0.0, 255.0),
                std::clamp(ch(8) * c.greenMultiplier + c.greenOffset, 0.0, 255.0),
                std::clamp(ch(0) * c.blueMultiplier + c.blueOffset, 0.0, 255.0)};
    }
    void blend(int x, int y, Rgba s, BlendMode mode)
    {
        uint32_t d = _picture->getPixel32(x, y);
        auto ch = [d](int shift) { return double((d >> shift) & 255); };
        double sa = s.a / 255, da = ch(24) / 255;
        Rgba out;
        if (mode == BlendMode::Add) {
            // premultiplied sums, back to straight colour
            double a = std::min(1.0, sa + da);
            // Opaque red over opaque blue: a is capped at 1, red and blue each reach 255, giving
            // magenta. The test on a avoids dividing zero by zero.
            auto sum = [&](double sc, double dc) { return a > 0 ? std::min(255.0, sc * sa + dc * da) / a : 0; };
            out = {a * 255, sum(s.r, ch(16)), sum(s.g, ch(8)), sum(s.b, ch(0))};
        } else if (mode == BlendMode::Normal) {
            double a = sa + da * (1 - sa);
            // Dividing by a keeps the colour straight: half-transparent white over nothing gives a
            // = 0.5 and 127.5 / 0.5 = 255, not grey.
            auto mix = [&](double sc, double dc) { return a > 0 ? (sc * sa + dc * da * (1 - sa)) / a : 0; };
            out = {a * 255, mix(s.r, ch(16)), mix(s.g, ch(8)), mix(s.b, ch(0))};
        } else {
            throw std::logic_error("MemoryCanvas blends normally or additively only");
        }
        // The clamp keeps each channel within eight bits, so the shifted parts cannot overlap.
        auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 255.0))); };
        _picture->setPixel32(x, y, (byte(out.a) << 24) | (byte(out.r) << 16) | (byte(out.g) << 8) | byte(out.b));
    }

    Ref<BitmapData> _picture;
};

} // namespace platform
