#pragma once
// A sound to play as an animation step.

#include "platform/core/Class.h"

namespace com::quorvane::display {

struct SoundObject {
    const platform::Class* sound = nullptr;
};

} // namespace com::quorvane::display
