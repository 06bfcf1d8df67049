#pragma once
// The answers of the game-services extension; listeners read only the type.

#include "platform/core/Event.h"

#include <memory>
#include <string_view>

namespace platform {

class GameServicesEvent : public Event {
public:
    static constexpr std::string_view INITIALISED = "initialised";
    static constexpr std::string_view SIGNIN_SUCCESS = "signin:success";
    /// Also the answer of a sign-out that failed.
    static constexpr std::string_view SIGNIN_FAILED = "signin:failed";
    static constexpr std::string_view SIGNOUT_SUCCESS = "signout:success";
    static constexpr std::string_view ACHIEVEMENTS_UI_CLOSED = "achievements:ui:closed";

    explicit GameServicesEvent(std::string_view type) : Event(std::string(type)) {}

    [[nodiscard]] std::unique_ptr<Event> clone() const override { return std::make_unique<GameServicesEvent>(type()); }
    [[nodiscard]] std::string toString() const override { return formatToString("GameServicesEvent", ""); }
};

} // namespace platform
