#pragma once
// The values every plug and wire of a run share; each wires game sets them as it is built.

#include "platform/geom/Point.h"

namespace com::quorvane::WiresMinigame {

struct WiresState {
    platform::Point hole{0, 0};
    double length = 0;
};

} // namespace com::quorvane::WiresMinigame
