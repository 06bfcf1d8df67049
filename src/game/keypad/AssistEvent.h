#pragma once
// What the assist panel tells its keypad once an assist has been paid for.

#include "platform/core/Event.h"

#include <memory>
#include <string_view>

namespace Runequay {

class AssistEvent : public platform::Event {
public:
    static constexpr std::string_view ELIMINATE = "AssistEvent_ELIMINATE";
    static constexpr std::string_view REVEAL = "AssistEvent_REVEAL";

    explicit AssistEvent(std::string_view type, bool bubbles = false, bool cancelable = false);

    [[nodiscard]] std::unique_ptr<platform::Event> clone() const override;
};

} // namespace Runequay
