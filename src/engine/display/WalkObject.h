#pragma once
// Where an actor should walk to.

#include "platform/core/Class.h"
#include "platform/geom/Point.h"

namespace com::quorvane::display {

struct WalkObject {
    const platform::Class* actorClass = nullptr;
    platform::Point loc;
};

} // namespace com::quorvane::display
