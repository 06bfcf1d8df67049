#include "platform/gpu/GpuTexture.h"

#include "platform/core/Loop.h"

#include <algorithm>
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

GpuTexture::GpuTexture(const BitmapData& picture) : _bitmap((checkSize(picture), picture.clone())) {}

GpuTexture::GpuTexture(Ref<BitmapData> picture) : _bitmap((checkSize(*picture), std::move(picture))) {}

void GpuTexture::upload(const BitmapData& picture)
{
    if (disposed())
        throw std::logic_error("Upload into a disposed texture");
    if (picture.disposed() || picture.width() != width() || picture.height() != height())
        throw std::invalid_argument("Upload of a picture whose size differs from the texture's");
    std::copy_n(picture.data(), std::size_t(width()) * height(), _bitmap->data());
    _bitmap->changed();
    wantRedraw();
}

void GpuTexture::dispose()
{
    if (disposed())
        return;
    _bitmap->dispose();
    wantRedraw();
}

} // namespace platform
