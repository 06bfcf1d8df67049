/*
 * One class serves several event types, which differ by their type string. The initiator is a
 * Value, so its kind depends on the type and the sender, and a listener has to check the kind
 * before using it.
 */
#pragma once
// The engine's life and its input lock.

#include "platform/core/Event.h"
#include "platform/core/Value.h"

#include <string>
#include <string_view>

namespace com::quorvane::display::events {

class EngineEvent : public platform::Event {
public:
    static constexpr std::string_view INIT = "engine_init";
    // Settings sends this with a class, a null value or the string "exit" as the initiator; its
    // own handler for a confirm window tests isString() before it compares the text.
    static constexpr std::string_view DESTROY = "destroy";
    static constexpr std::string_view OPEN_SETTINGS = "engine_open_settings";
    static constexpr std::string_view START = "start_engine";
    static constexpr std::string_view END_GAME = "end_engine";
    static constexpr std::string_view DISABLE_ENGINE_VIEW = "disable_engine_view";
    static constexpr std::string_view ENABLE_ENGINE_VIEW = "enable_engine_view";
    static constexpr std::string_view INVOKE = "com_quorvane_display_engine_invoke";

    // An omitted initiator is a default-constructed Value, which is not the explicit null that
    // Settings passes when no next panel is named.
    explicit EngineEvent(std::string_view type, platform::Value initiatingObject = {}, bool useHandCursor = false,
                         bool bubbles = false, bool cancelable = false);

    [[nodiscard]] const platform::Value& initiatingObject() const noexcept { return _initiatingObject; }
    [[nodiscard]] bool useHandCursor() const noexcept { return _useHandCursor; }

    [[nodiscard]] std::unique_ptr<platform::Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    platform::Value _initiatingObject;
    bool _useHandCursor;
};

} // namespace com::quorvane::display::events
