/*
 * Describes a step in a screen's life by class, by instance or by both, with an optional animation
 * inherited from the base and free data for the receiver. The fields are independent: nothing here
 * checks that the instance belongs to the named class, or that either is set.
 */
#pragma once
// The life of screens: loads, unloads, switches and the first build of a screen.

#include "engine/display/events/PreAnimEvent.h"
#include "platform/core/Class.h"

#include <string>
#include <string_view>

namespace com::quorvane::display {
class Screen;
}

namespace com::quorvane::display::events {

class ScreenEvent : public PreAnimEvent {
public:
    static constexpr std::string_view SWITCH_SCREEN = "switch_screen";
    static constexpr std::string_view SWITCH_ROOT_SCREEN = "switch_root_screen";
    static constexpr std::string_view CUTSCENE_LOAD = "cutscene_loaded";
    static constexpr std::string_view SCREEN_LOAD = "screen_loaded";
    static constexpr std::string_view SCREEN_UNLOAD = "screen_unloaded";
    static constexpr std::string_view CLOSE_POPUP = "close_popup";
    static constexpr std::string_view SCREEN_ADDED = "screen_added";
    static constexpr std::string_view CREATE = "screen_create";

    // Everything but the type may be left out, so a listener has to expect a null class, a null
    // instance and empty values.
    explicit ScreenEvent(std::string_view type, const platform::Class* screen = nullptr,
                         Screen* screenInstance = nullptr, platform::Value preAnim = {}, platform::Value data = {},
                         bool bubbles = false, bool cancelable = false);

    /// One class under three names, each telling its meaning for a type.
    [[nodiscard]] const platform::Class* screen() const noexcept { return _screen; }
    [[nodiscard]] const platform::Class* lastScreen() const noexcept { return _screen; }
    [[nodiscard]] const platform::Class* nextScreen() const noexcept { return _screen; }
    // Defined in the source file, since the downcast from Object needs the complete Screen type
    // and this header just declares it.
    [[nodiscard]] Screen* screenInstance() const noexcept;
    [[nodiscard]] const platform::Value& data() const noexcept { return _data; }

    [[nodiscard]] std::unique_ptr<platform::Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    // Not owned; null when no class was named.
    const platform::Class* _screen;
    // A counted reference: the screen stays alive while this event or a clone of it exists, even
    // if its other owners release it.
    platform::RefPtr<platform::Object> _screenInstance;
    platform::Value _data;
};

} // namespace com::quorvane::display::events
