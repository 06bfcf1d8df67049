/*
 * Builds, clones and prints the dialog event. A clone refers to the same Dialog object as its
 * source, not to a copy of it.
 */
#include "engine/Ventora/events/DialogEvent.h"

#include "engine/Ventora/Dialog.h"
#include "engine/display/events/EventText.h"

namespace com::quorvane::Ventora::events {

using display::events::fieldText;

DialogEvent::DialogEvent(std::string_view type, Dialog* dialog, platform::Value option, bool hasOptions, bool bubbles,
                         bool cancelable)
    : Event(std::string(type), bubbles, cancelable), _dialog(dialog), _option(std::move(option)),
      _hasOptions(hasOptions)
{}

// Defined in this file because the header only forward-declares Dialog, while releasing the RefPtr
// member can need the complete type.
DialogEvent::~DialogEvent() = default;

std::unique_ptr<platform::Event> DialogEvent::clone() const
{
    return std::make_unique<DialogEvent>(type(), _dialog.get(), _option, _hasOptions, bubbles(), cancelable());
}

std::string DialogEvent::toString() const
{
    return formatToString("DialogEvent", "dialog=" + fieldText(static_cast<const platform::Object*>(_dialog.get())) +
                                             " option=" + fieldText(_option) + " hasOptions=" + fieldText(_hasOptions));
}

} // namespace com::quorvane::Ventora::events
