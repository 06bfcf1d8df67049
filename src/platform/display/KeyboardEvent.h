#pragma once
// Key presses, sent to the focused object (else the stage) and bubbling to the stage.

#include "platform/core/Event.h"

#include <cstdint>

namespace platform {

class KeyboardEvent : public Event {
public:
    static constexpr std::string_view KEY_DOWN = "keyDown";
    static constexpr std::string_view KEY_UP = "keyUp";

    KeyboardEvent(std::string type, bool bubbles = true, uint32_t charCode = 0, uint32_t keyCode = 0);

    [[nodiscard]] uint32_t charCode() const noexcept { return _charCode; }
    [[nodiscard]] uint32_t keyCode() const noexcept { return _keyCode; }

    [[nodiscard]] std::unique_ptr<Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    uint32_t _charCode;
    uint32_t _keyCode;
};

} // namespace platform
