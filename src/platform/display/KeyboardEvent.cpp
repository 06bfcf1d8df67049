/*
 * Builds, copies and prints an event that carries two key codes.
 */
#include "platform/display/KeyboardEvent.h"

namespace platform {

KeyboardEvent::KeyboardEvent(std::string type, bool bubbles, uint32_t charCode, uint32_t keyCode)
    : Event(std::move(type), bubbles), _charCode(charCode), _keyCode(keyCode)
{}

std::unique_ptr<Event> KeyboardEvent::clone() const
{
    // Fields are passed by hand, so a new one must be added here or copies lose it.
    return std::make_unique<KeyboardEvent>(type(), bubbles(), _charCode, _keyCode);
}

std::string KeyboardEvent::toString() const
{
    return formatToString("KeyboardEvent",
                          "charCode=" + std::to_string(_charCode) + " keyCode=" + std::to_string(_keyCode));
}

} // namespace platform
