#pragma once
// Reading pictures back in tests.

#include "platform/display/BitmapData.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace platform::test {

inline int channel(uint32_t argb, int shift) { return int((argb >> shift) & 255); }

/// Whether two unmultiplied colours agree to within `tolerance` on every channel.
inline bool near(uint32_t a, uint32_t b, int tolerance = 2)
{
    for (int shift : {24, 16, 8, 0})
        if (std::abs(channel(a, shift) - channel(b, shift)) > tolerance)
            return false;
    return true;
}

/// The smallest rectangle of pixels whose alpha is above `threshold`; empty when there are none.
inline Rectangle inkBounds(const BitmapData& p, int threshold = 0)
{
    int l = p.width(), t = p.height(), r = -1, b = -1;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (channel(p.getPixel32(x, y), 24) > threshold) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                b = std::max(b, y);
            }
    if (r < 0)
        return {};
    return {double(l), double(t), double(r - l + 1), double(b - t + 1)};
}

inline int countPixels(const BitmapData& p, const std::function<bool(uint32_t)>& test)
{
    int n = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            n += test(p.getPixel32(x, y)) ? 1 : 0;
    return n;
}

/// The largest difference of any channel of any pixel (premultiplied values, as drawn).
inline int largestDifference(const BitmapData& a, const BitmapData& b)
{
    int worst = 0;
    for (int i = 0; i < a.width() * a.height(); ++i)
        for (int shift : {24, 16, 8, 0})
            worst = std::max(worst, std::abs(channel(a.data()[i], shift) - channel(b.data()[i], shift)));
    return worst;
}

} // namespace platform::test
