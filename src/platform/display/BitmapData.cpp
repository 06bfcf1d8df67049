/*
 * Stores pixels row by row, so x, y lives at index y * width + x, and converts colours where they
 * enter or leave as unmultiplied ARGB. Single-pixel access and fills go through the two conversion
 * functions, while copies between pictures move the stored words unchanged. Writes that take
 * effect raise the version, which is how caches learn of them. After disposal, reads give 0 and
 * writes do nothing, but cloning throws.
 */
#include "platform/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

uint32_t premultiply(uint32_t argb) noexcept
{
    uint32_t a = argb >> 24;
    if (a == 255)
        return argb;
    if (a == 0)
        return 0;
    // Adding 127 rounds to nearest: channel 100 at alpha 128 gives 12927 / 255 = 50.
    auto ch = [a](uint32_t v) { return (v * a + 127) / 255; };
    return (a << 24) | (ch((argb >> 16) & 255) << 16) | (ch((argb >> 8) & 255) << 8) | ch(argb & 255);
}

uint32_t unmultiply(uint32_t p) noexcept
{
    uint32_t a = p >> 24;
    if (a == 255)
        return p;
    if (a == 0)
        return 0;
    // Channel 50 at alpha 128 gives (12750 + 64) / 128 = 100 again. Low alpha loses detail: 200 at
    // alpha 1 is stored as 1 and reads back as 255. The clamp matters for adopted pixels whose
    // colour exceeds their alpha, which would spill into the next channel.
    auto ch = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
    return (a << 24) | (ch((p >> 16) & 255) << 16) | (ch((p >> 8) & 255) << 8) | ch(p & 255);
}

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillArgb)
    : _width(width), _height(height), _transparent(transparent)
{
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        throw std::invalid_argument("Invalid BitmapData size " + std::to_string(width) + "x" + std::to_string(height));
    // An opaque picture forces full alpha before premultiplying; otherwise a fill of 0x00FF0000
    // would be stored as 0 and lose its red.
    if (!transparent)
        fillArgb |= 0xFF000000u;
    _pixels.assign(std::size_t(width) * height, premultiply(fillArgb));
}

BitmapData::BitmapData(int width, int height, std::vector<uint32_t> premultiplied, bool transparent)
    : _width(width), _height(height), _transparent(transparent), _pixels(std::move(premultiplied))
{
    if (width <= 0 || height <= 0 || _pixels.size() != std::size_t(width) * height)
        throw std::invalid_argument("BitmapData pixels do not match its size");
}

uint32_t BitmapData::getPixel32(int x, int y) const
{
    if (_disposed || x < 0 || y < 0 || x >= _width || y >= _height)
        return 0;
    return unmultiply(_pixels[std::size_t(y) * _width + x]);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb)
{
    if (_disposed || x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    if (!_transparent)
        argb |= 0xFF000000u;
    _pixels[std::size_t(y) * _width + x] = premultiply(argb);
    changed();
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb)
{
    if (_disposed)
        return;
    Rectangle clip = r.intersected(rect());
    if (clip.isEmpty())
        return;
    if (!_transparent)
        argb |= 0xFF000000u;
    uint32_t p = premultiply(argb);
    // Partly covered pixels are filled whole: x 1.5 with width 1 fills columns 1 and 2. Clipping
    // came first and the picture's edges are whole numbers, so rounding outwards cannot leave the
    // buffer.
    int x0 = int(std::floor(clip.x)), y0 = int(std::floor(clip.y));
    int x1 = int(std::ceil(clip.right())), y1 = int(std::ceil(clip.bottom()));
    for (int y = y0; y < y1; ++y)
        std::fill_n(&_pixels[std::size_t(y) * _width + x0], x1 - x0, p);
    changed();
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point destPoint)
{
    if (_disposed || source._disposed)
        return;
    Rectangle src = sourceRect.intersected(source.rect());
    int sx = int(src.x), sy = int(src.y);
    // Whatever clipping cut from the left or top also shifts the destination: a sourceRect.x of -3
    // with destPoint.x 10 starts at source column 0 and target column 13.
    int dx = int(destPoint.x + (src.x - sourceRect.x)), dy = int(destPoint.y + (src.y - sourceRect.y));
    for (int row = 0; row < int(src.height); ++row) {
        int ty = dy + row;
        if (ty < 0 || ty >= _height)
            continue;
        for (int col = 0; col < int(src.width); ++col) {
            int tx = dx + col;
            if (tx < 0 || tx >= _width)
                continue;
            _pixels[std::size_t(ty) * _width + tx] = source._pixels[std::size_t(sy + row) * source._width + sx + col];
        }
    }
    changed();
}

std::vector<uint32_t> BitmapData::getPixels(const Rectangle& r) const
{
    std::vector<uint32_t> out;
    int x0 = int(r.x), y0 = int(r.y);
    out.reserve(std::size_t(std::max(0.0, r.width) * std::max(0.0, r.height)));
    // Positions outside the picture are kept as 0 rather than skipped, so rows stay aligned with
    // the requested rectangle.
    for (int y = y0; y < y0 + int(r.height); ++y)
        for (int x = x0; x < x0 + int(r.width); ++x)
            out.push_back(getPixel32(x, y));
    return out;
}

Ref<BitmapData> BitmapData::clone() const
{
    if (_disposed)
        throw std::logic_error("a disposed BitmapData cannot be cloned");
    auto copy = make<BitmapData>(_width, _height, _pixels, _transparent);
    copy->source = source;
    return copy;
}

void BitmapData::dispose()
{
    // Width and height keep their values, so the range checks alone would still let pixel access
    // through; the disposed flag is what stops it.
    _pixels.clear();
    _pixels.shrink_to_fit();
    _disposed = true;
    changed();
}

} // namespace platform
