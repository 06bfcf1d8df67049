/*
 * Draws one texture at its own size and remembers the version last drawn, so that new pixels in
 * the same texture make it stale without a setter call.
 */
#include "platform/gpu/GpuImage.h"

#include <cmath>

namespace platform {

// `_texture` is declared first and so is set first; the parameter is already moved from by the
// time the version is read.
GpuImage::GpuImage(Ref<GpuTexture> texture) : _texture(std::move(texture)), _drawnVersion(_texture->version()) {}

void GpuImage::setTexture(Ref<GpuTexture> texture)
{
    if (texture == _texture)
        return;
    _texture = std::move(texture);
    changed();
}

void GpuImage::setSmoothing(bool on)
{
    if (on != _smoothing) {
        _smoothing = on;
        changed();
    }
}

Rectangle GpuImage::bounds() const
{
    if (_texture->disposed())
        return {};
    return {0, 0, double(_texture->width()), double(_texture->height())};
}

bool GpuImage::stale() const { return GpuObject::stale() || _texture->version() != _drawnVersion; }

void GpuImage::markDrawn()
{
    GpuObject::markDrawn();
    _drawnVersion = _texture->version();
}

void GpuImage::drawContent(Canvas& canvas, const Matrix& toCanvas, double alpha)
{
    if (_texture->disposed())
        return;
    DrawStyle style;
    style.alpha = alpha;
    style.smooth = _smoothing;
    canvas.drawBitmap(_texture->bitmap(), toCanvas, style);
}

} // namespace platform
