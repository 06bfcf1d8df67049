#pragma once
// Text typed into an input field, sent before the field takes it; preventing it refuses the text.

#include "platform/core/Event.h"

namespace platform {

class TextEvent : public Event {
public:
    static constexpr std::string_view TEXT_INPUT = "textInput";

    TextEvent(std::string type, bool bubbles = true, bool cancelable = true, std::string text = {});

    [[nodiscard]] const std::string& text() const noexcept { return _text; }

    [[nodiscard]] std::unique_ptr<Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    std::string _text;
};

} // namespace platform
