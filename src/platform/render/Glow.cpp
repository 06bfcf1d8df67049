/*
 * Builds a glow from a picture's alpha and composes both into a new raster. The alpha, or its
 * inverse for an inner glow, goes into a float field that boxPass blurs by rows and columns, once
 * per quality step. The blurred value is then turned into a strength per pixel and mixed with the
 * premultiplied source. An outer glow enlarges the picture by a padding, and the origin moves back
 * by as much so that the content stays in place.
 */
#include "platform/render/Glow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

/// One box pass of `width` pixels (fractions weigh the outermost taps) along rows or columns;
/// beyond the edges everything is `outside`.
void boxPass(std::vector<float>& v, int w, int h, double width, bool rows, float outside)
{
    // Width 4 gives half = 1.5, r = 1 and frac = 0.5: three full taps and two halves add up to 4,
    // which norm divides out.
    double half = (width - 1) / 2;
    if (half <= 0)
        return;
    int r = int(std::floor(half));
    float frac = float(half - r);
    int n = rows ? w : h, lines = rows ? h : w;
    // Each line is read from a copy, so results already written do not feed into later taps.
    std::vector<float> line(static_cast<std::size_t>(n)), out(static_cast<std::size_t>(n));
    auto at = [&](int i) { return i < 0 || i >= n ? outside : line[std::size_t(i)]; };
    float norm = 1.0f / float(width);
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < n; ++i)
            line[std::size_t(i)] = rows ? v[std::size_t(l) * w + i] : v[std::size_t(i) * w + l];
        double sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += at(i);
        for (int i = 0; i < n; ++i) {
            out[std::size_t(i)] = float((sum + frac * (at(i - r - 1) + at(i + r + 1))) * norm);
            // The window slides by one tap in and one out, so the cost per pixel does not grow
            // with the blur width.
            sum += at(i + r + 1) - at(i - r);
        }
        for (int i = 0; i < n; ++i)
            (rows ? v[std::size_t(l) * w + i] : v[std::size_t(i) * w + l]) = out[std::size_t(i)];
    }
}

} // namespace

Raster applyGlow(const Raster& source, const GlowFilter& glow, double scale)
{
    if (!source.picture || source.picture->disposed())
        return source;
    const BitmapData& s = *source.picture;
    double bx = std::max(0.0, glow.blurX * scale), by = std::max(0.0, glow.blurY * scale);
    int passes = std::clamp(glow.quality, 1, 15);
    // Room for the blur to spread over all passes: bx 6 with 3 passes gives 9 + 1 = 10 pixels on
    // each side. An inner glow stays within the picture and needs none.
    int padX = glow.inner ? 0 : int(std::ceil(bx / 2 * passes)) + 1;
    int padY = glow.inner ? 0 : int(std::ceil(by / 2 * passes)) + 1;
    int w = s.width() + 2 * padX, h = s.height() + 2 * padY;

    // The inner glow spreads from outside the picture inwards: blur what is not the picture.
    float outside = glow.inner ? 1.0f : 0.0f;
    std::vector<float> a(std::size_t(w) * h, outside);
    auto sourceAlpha = [&](int x, int y) {
        int sx = x - padX, sy = y - padY;
        if (sx < 0 || sy < 0 || sx >= s.width() || sy >= s.height())
            return 0.0f;
        return float(s.data()[std::size_t(sy) * s.width() + sx] >> 24) / 255.0f;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[std::size_t(y) * w + x] = glow.inner ? 1.0f - sourceAlpha(x, y) : sourceAlpha(x, y);
    for (int p = 0; p < passes; ++p) {
        boxPass(a, w, h, bx, true, outside);
        boxPass(a, w, h, by, false, outside);
    }

    auto out = make<BitmapData>(w, h, true, 0u);
    uint32_t* o = out->data();
    float cr = float((glow.color >> 16) & 255), cg = float((glow.color >> 8) & 255), cb = float(glow.color & 255);
    float strength = float(std::max(0.0, glow.strength)), alpha = float(std::clamp(glow.alpha, 0.0, 1.0));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Strength is capped before alpha applies: 0.4 at strength 3 gives 1, and with alpha
            // 0.5 the glow is 0.5.
            float g = std::min(1.0f, a[std::size_t(y) * w + x] * strength) * alpha;
            float as = sourceAlpha(x, y);
            int sx = x - padX, sy = y - padY;
            uint32_t sp = (sx >= 0 && sy >= 0 && sx < s.width() && sy < s.height())
                              ? s.data()[std::size_t(sy) * s.width() + sx]
                              : 0;
            // Premultiplied: the glow's share of the pixel, and how much of the picture stays.
            float share, keep;
            if (glow.inner) {
                // An inner glow shows only where the picture has alpha, and covers it in
                // proportion to g.
                share = g * as;
                keep = glow.knockout ? 0.0f : 1.0f - g;
            } else {
                // An outer glow lies beneath the picture: with g = 0.8 and a source alpha of 0.5
                // it adds 0.4, for a total alpha of 0.9.
                share = g * (1.0f - as);
                keep = glow.knockout ? 0.0f : 1.0f;
            }
            auto ch = [&](int shift, float c) {
                float v = c * share + float((sp >> shift) & 255) * keep;
                return uint32_t(std::clamp(std::lround(v), 0L, 255L)) << shift;
            };
            o[std::size_t(y) * w + x] = ch(24, 255.0f) | ch(16, cr) | ch(8, cg) | ch(0, cb);
        }
    }
    // The pixels were written straight through data(), so the picture has to be told.
    out->changed();
    return {out, {source.origin.x - padX, source.origin.y - padY}};
}

} // namespace platform
