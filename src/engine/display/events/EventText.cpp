/*
 * Turns payload fields into text for the events' toString methods, with "null" for a null pointer.
 */
#include "engine/display/events/EventText.h"

namespace com::quorvane::display::events {

std::string fieldText(const platform::Value& value)
{
    return value.isString() ? platform::quoted(value.asString()) : value.toText();
}

std::string fieldText(const platform::Class* cls) { return cls ? cls->textForm() : "null"; }

std::string fieldText(const platform::Object* object) { return object ? object->toString() : "null"; }

// C++ lets a pointer convert to bool, so an unrelated pointer type without its own overload would
// end up here and print as true.
std::string fieldText(bool flag) { return flag ? "true" : "false"; }

} // namespace com::quorvane::display::events
