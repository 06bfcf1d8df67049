/*
 * Carries typed text in an event; clone builds a new event from the same type, flags and text, and
 * toString quotes the text.
 */
#include "platform/display/TextEvent.h"

namespace platform {

TextEvent::TextEvent(std::string type, bool bubbles, bool cancelable, std::string text)
    : Event(std::move(type), bubbles, cancelable), _text(std::move(text))
{}

std::unique_ptr<Event> TextEvent::clone() const
{
    return std::make_unique<TextEvent>(type(), bubbles(), cancelable(), _text);
}

std::string TextEvent::toString() const { return formatToString("TextEvent", "text=" + quoted(_text)); }

} // namespace platform
