/*
 * Holds one bitmap as a texture and refuses, on construction, pictures that are disposed or over
 * the size limit. Uploads overwrite the pixels in place and disposal frees them; both then ask the
 * current loop for a frame. The bitmap's version also keys the one remembered answer about
 * opacity.
 */
#include "platform/gpu/GpuTexture.h"

#include "platform/core/Loop.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

// A sleeping loop would not notice new pixels; ask it for a frame.
void wantRedraw()
{
    if (Loop* loop = Loop::currentOrNull())
        loop->requestFrame();
}

} // namespace

void GpuTexture::checkSize(const BitmapData& picture)
{
    if (picture.disposed())
        throw std::invalid_argument("Texture from a disposed picture");
    if (picture.width() > MAX_SIZE || picture.height() > MAX_SIZE)
        throw std::invalid_argument("Texture larger than the limit of " + std::to_string(MAX_SIZE) + "x" +
                                    std::to_string(MAX_SIZE) + " (asked " + std::to_string(picture.width()) + "x" +
                                    std::to_string(picture.height()) + ")");
}

// The comma runs the check before the clone, so a refused picture is never copied.
GpuTexture::GpuTexture(const BitmapData& picture) : _bitmap((checkSize(picture), picture.clone())) {}

GpuTexture::GpuTexture(Ref<BitmapData> picture) : _bitmap((checkSize(*picture), std::move(picture))) {}

void GpuTexture::upload(const BitmapData& picture)
{
    if (disposed())
        throw std::logic_error("Upload into a disposed texture");
    if (picture.disposed() || picture.width() != width() || picture.height() != height())
        throw std::invalid_argument("Upload of a picture whose size differs from the texture's");
    std::copy_n(picture.data(), std::size_t(width()) * height(), _bitmap->data());
    // Without a new version, opaqueIn would go on giving the answer for the old pixels.
    _bitmap->changed();
    wantRedraw();
}

bool GpuTexture::opaqueIn(const Rectangle& r) const
{
    if (disposed())
        return false;
    // Rounded outwards to whole pixels: x 0.5 with width 2 becomes 0 to 3, since pixel 2 is half
    // covered.
    const Rectangle whole{std::floor(r.x), std::floor(r.y), std::ceil(r.right()) - std::floor(r.x),
                          std::ceil(r.bottom()) - std::floor(r.y)};
    if (_opaqueVersion == version() && _opaqueRect == whole)
        return _opaque;
    _opaqueVersion = version();
    _opaqueRect = whole;
    // The bounds come first: a rectangle reaching outside counts as not opaque, and the loop then
    // reads no row.
    _opaque = whole.x >= 0 && whole.y >= 0 && whole.right() <= width() && whole.bottom() <= height();
    for (int y = int(whole.y); _opaque && y < int(whole.bottom()); ++y) {
        const uint32_t* row = _bitmap->data() + std::size_t(y) * width();
        _opaque =
            std::all_of(row + int(whole.x), row + int(whole.right()), [](uint32_t v) { return v >= 0xFF000000u; });
    }
    return _opaque;
}

void GpuTexture::dispose()
{
    if (disposed())
        return;
    _bitmap->dispose();
    wantRedraw();
}

} // namespace platform
