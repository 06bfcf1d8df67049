#pragma once
// A bare callback as an animation step.

#include "engine/utils/Callback.h"

namespace com::quorvane::display {

struct FuncObject {
    utils::Callback func;
};

} // namespace com::quorvane::display
