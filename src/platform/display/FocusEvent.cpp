/*
 * Builds, copies and prints focus events. The related object is held weakly, so once it is gone a
 * clone carries null and the text says "null".
 */
#include "platform/display/FocusEvent.h"

#include "platform/display/InteractiveObject.h"

namespace platform {

FocusEvent::FocusEvent(std::string type, bool bubbles, InteractiveObject* relatedObject)
    : Event(std::move(type), bubbles), _related(relatedObject)
{}

std::unique_ptr<Event> FocusEvent::clone() const
{
    return std::make_unique<FocusEvent>(type(), bubbles(), _related.get());
}

std::string FocusEvent::toString() const
{
    return formatToString("FocusEvent",
                          "relatedObject=" + (_related.get() ? _related->toString() : std::string("null")));
}

} // namespace platform
