#pragma once
// What a screen runs when it is shown again: a callback (a function, a stored reference or the
// name of one of its public methods) or an animation object.

#include "engine/display/AnimObject.h"
#include "engine/utils/Callback.h"

#include <variant>

namespace com::quorvane::display {

using EnterEntry = std::variant<utils::Callback, AnimObject>;

} // namespace com::quorvane::display
