/*
 * Extends the animation event with a screen class, a screen instance and free data, and copies and
 * prints the four together.
 */
#include "engine/display/events/ScreenEvent.h"

#include "engine/display/Screen.h"
#include "engine/display/events/EventText.h"

namespace com::quorvane::display::events {

// The temporary string lasts until the base constructor returns, and the base makes its own copy
// of the text, so no view is left dangling.
ScreenEvent::ScreenEvent(std::string_view type, const platform::Class* screen, Screen* screenInstance,
                         platform::Value preAnim, platform::Value data, bool bubbles, bool cancelable)
    : PreAnimEvent(std::string(type), std::move(preAnim), bubbles, cancelable), _screen(screen),
      _screenInstance(screenInstance), _data(std::move(data))
{}

// The unchecked downcast relies on the constructor, which takes a Screen; null stays null.
Screen* ScreenEvent::screenInstance() const noexcept { return static_cast<Screen*>(_screenInstance.get()); }

std::unique_ptr<platform::Event> ScreenEvent::clone() const
{
    // The animation sits in the base class, so it is fetched through its accessor.
    return std::make_unique<ScreenEvent>(type(), _screen, screenInstance(), preAnim(), _data, bubbles(), cancelable());
}

std::string ScreenEvent::toString() const
{
    return formatToString("ScreenEvent", "screen=" + fieldText(_screen) +
                                             " screenInstance=" + fieldText(_screenInstance.get()) +
                                             " preAnim=" + fieldText(preAnim()) + " data=" + fieldText(_data));
}

} // namespace com::quorvane::display::events
