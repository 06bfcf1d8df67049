/*
 * Builds, copies and prints an event that carries a point in local and stage space, the button
 * state and a related object.
 */
#include "platform/display/MouseEvent.h"

#include "platform/core/Value.h"
#include "platform/display/InteractiveObject.h"

namespace platform {

// The related object is held weakly, so the event does not keep it alive.
MouseEvent::MouseEvent(std::string type, bool bubbles, double localX, double localY, double stageX, double stageY,
                       bool buttonDown, InteractiveObject* relatedObject)
    : Event(std::move(type), bubbles), _localX(localX), _localY(localY), _stageX(stageX), _stageY(stageY),
      _buttonDown(buttonDown), _related(relatedObject)
{}

std::unique_ptr<Event> MouseEvent::clone() const
{
    // If the related object has died by now, the copy gets null.
    return std::make_unique<MouseEvent>(type(), bubbles(), _localX, _localY, _stageX, _stageY, _buttonDown,
                                        _related.get());
}

std::string MouseEvent::toString() const
{
    return formatToString("MouseEvent", "localX=" + numberToText(_localX) + " localY=" + numberToText(_localY) +
                                            " stageX=" + numberToText(_stageX) + " stageY=" + numberToText(_stageY) +
                                            " buttonDown=" + (_buttonDown ? "true" : "false"));
}

} // namespace platform
