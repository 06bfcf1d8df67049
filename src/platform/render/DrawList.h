#pragma once
// A display tree flattened: pictures in painting order, each with the transform into the
// target's pixels and how it is blended. The screen and pictures in memory are both drawn from one.

#include "platform/display/Canvas.h"

#include <vector>

namespace platform {

struct DrawItem {
    Ref<BitmapData> picture;
    Matrix transform;
    DrawStyle style;
};

using DrawList = std::vector<DrawItem>;

/// Paints the items in order.
inline void paint(const DrawList& items, Canvas& canvas)
{
    for (const DrawItem& item : items)
        canvas.drawBitmap(item.picture, item.transform, item.style);
}

} // namespace platform
