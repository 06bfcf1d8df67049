/*
 * Shows a `BitmapData` as display content and tells the stage when the bitmap arrives, leaves or
 * gets other data.
 */
#include "platform/display/Bitmap.h"

#include "platform/display/Stage.h"

namespace platform {

PLATFORM_DEFINE_CLASS(Bitmap, "Bitmap", DisplayObject::staticClass())

Bitmap::Bitmap() = default;

Bitmap::Bitmap(RefPtr<BitmapData> data, bool smoothing) : _data(std::move(data)), _smoothing(smoothing) {}

Bitmap::~Bitmap() = default;

void Bitmap::setBitmapData(RefPtr<BitmapData> data)
{
    // This compares references, not pixels: setting the same data again announces nothing.
    if (data == _data)
        return;
    _data = std::move(data);
    contentChanged();
    if (Stage* s = stage())
        s->bitmapShown(*this, true);
}

void Bitmap::setSmoothing(bool on)
{
    if (on == _smoothing)
        return;
    _smoothing = on;
    contentChanged();
}

Rectangle Bitmap::contentBounds() const
{
    if (!_data || _data->disposed())
        return {};
    return _data->rect();
}

// The whole rectangle counts, so transparent pixels are hit too.
bool Bitmap::hitsContent(Point local, bool /*exact*/) const { return contentBounds().contains(local.x, local.y); }

void Bitmap::stageChanged(Stage* stage)
{
    // `stage()` must still give the old stage here, so this has to run before the stored stage
    // changes.
    if (Stage* old = this->stage())
        old->bitmapShown(*this, false);
    if (stage)
        stage->bitmapShown(*this, true);
}

} // namespace platform
