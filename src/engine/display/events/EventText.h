#pragma once
// The text forms that the framework's events use for their payload fields.

#include "platform/core/Class.h"
#include "platform/core/Event.h"
#include "platform/core/Value.h"

#include <string>

namespace com::quorvane::display::events {

/// A text value in double quotes, anything else in its usual text form.
std::string fieldText(const platform::Value& value);
std::string fieldText(const platform::Class* cls);
std::string fieldText(const platform::Object* object);
std::string fieldText(bool flag);

} // namespace com::quorvane::display::events
