/*
 * Carries a language choice to listeners as an event whose values are fixed at construction.
 * Copies and the printed form are both built from the same fields, so a field added to the class
 * has to be added to clone and toString as well.
 */
#include "engine/lexora/events/LangEvent.h"

#include "engine/display/events/EventText.h"

namespace com::quorvane::lexora::events {

using display::events::fieldText;

LangEvent::LangEvent(std::string_view type, const platform::Class* lang, bool deviceFont, unsigned dialogsSlice,
                     std::string direction, std::string font, bool bubbles, bool cancelable)
    : Event(std::string(type), bubbles, cancelable), _lang(lang), _deviceFont(deviceFont), _dialogsSlice(dialogsSlice),
      _direction(std::move(direction)), _font(std::move(font))
{}

std::unique_ptr<platform::Event> LangEvent::clone() const
{
    // The base part is built anew too, so type, bubbling and cancelability have to be passed along
    // with the language fields.
    return std::make_unique<LangEvent>(type(), _lang, _deviceFont, _dialogsSlice, _direction, _font, bubbles(),
                                       cancelable());
}

std::string LangEvent::toString() const
{
    return formatToString("LangEvent", "lang=" + fieldText(_lang) + " deviceFont=" + fieldText(_deviceFont) +
                                           " dialogsSlice=" + std::to_string(_dialogsSlice) +
                                           " direction=" + fieldText(platform::Value(_direction)) +
                                           " font=" + fieldText(platform::Value(_font)));
}

} // namespace com::quorvane::lexora::events
