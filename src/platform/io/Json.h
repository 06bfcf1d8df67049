#pragma once
// JSON text to and from dynamic values. Records keep their member order both ways.

#include "platform/core/Value.h"

#include <string>
#include <string_view>

namespace platform {

/// Missing values become null; classes, objects and bytes have no JSON form and raise EncodeError.
/// `indent` < 0 writes one line.
[[nodiscard]] std::string toJson(const Value& value, int indent = -1);
/// Whole numbers that fit 32 bits come back as integers. Raises DecodeError for malformed text.
[[nodiscard]] Value parseJson(std::string_view text);

} // namespace platform
