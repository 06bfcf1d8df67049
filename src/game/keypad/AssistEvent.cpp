/*
 * Builds the assist events and clones them as AssistEvent, so a copy keeps its class and type.
 */
#include "game/keypad/AssistEvent.h"

#include <string>

namespace Runequay {

AssistEvent::AssistEvent(std::string_view type, bool bubbles, bool cancelable)
    : Event(std::string(type), bubbles, cancelable)
{}

std::unique_ptr<platform::Event> AssistEvent::clone() const { return std::make_unique<AssistEvent>(*this); }

} // namespace Runequay
