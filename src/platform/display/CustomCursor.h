#pragma once
// A cursor picture that the stage can show in place of the platform's own.

#include "platform/core/Ref.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"

namespace platform {

struct CustomCursor {
    Ref<BitmapData> image;
    Point hotSpot;
};

} // namespace platform
