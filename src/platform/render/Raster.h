#pragma once

#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"

namespace platform {

/// A picture made for one place: `origin` is where its top-left pixel goes, in the pixels of
/// whatever it was made for.
struct Raster {
    RefPtr<BitmapData> picture;
    Point origin;
};

} // namespace platform
