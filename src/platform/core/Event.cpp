/*
 * Builds events, copies them without their dispatch state and renders them as text; the dispatcher
 * relies on such copies to send an event that was already sent.
 */
#include "platform/core/Event.h"

#include "platform/core/EventDispatcher.h"

#include <string>

namespace platform {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : _type(std::move(type)), _bubbles(bubbles), _cancelable(cancelable)
{}

// Phase, targets and the stopped, prevented and dispatched flags keep their member defaults, so a
// copy of a stopped event starts out unstopped.
Event::Event(const Event& o) : _type(o._type), _bubbles(o._bubbles), _cancelable(o._cancelable) {}

Event::~Event() = default;

std::unique_ptr<Event> Event::clone() const { return std::make_unique<Event>(_type, _bubbles, _cancelable); }

std::string Event::formatToString(std::string_view className, std::string_view fields) const
{
    std::string s = "[";
    s += className;
    s += " type=";
    s += quoted(_type);
    // Empty fields add no separator, which keeps a single space before "bubbles".
    if (!fields.empty()) {
        s += ' ';
        s += fields;
    }
    s += " bubbles=";
    s += _bubbles ? "true" : "false";
    s += " cancelable=";
    s += _cancelable ? "true" : "false";
    s += " eventPhase=" + std::to_string(static_cast<int>(_phase)) + "]";
    return s;
}

std::string Event::toString() const { return formatToString("Event", ""); }

std::string quoted(std::string_view text)
{
    std::string s;
    s.reserve(text.size() + 2);
    s.push_back('"');
    s.append(text);
    s.push_back('"');
    return s;
}

} // namespace platform
