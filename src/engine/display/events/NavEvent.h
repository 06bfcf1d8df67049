/*
 * Hands listeners a typed connector pointer, although the event keeps it under its base type, so
 * this header needs no more than a forward declaration of the connector.
 */
#pragma once
// The stages of a navigation screen's reveal, each carrying the connector that decides it.

#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace com::quorvane::display {
class ScreenConnector;
}

namespace com::quorvane::display::events {

class NavEvent : public platform::Event {
public:
    static constexpr std::string_view REVEAL_START = "nav_start";
    static constexpr std::string_view REVEAL_END = "nav_end";
    static constexpr std::string_view REVEAL_FINISH = "nav_finish";

    explicit NavEvent(std::string_view type, ScreenConnector* connector = nullptr, bool bubbles = false,
                      bool cancelable = false);

    // Null when the event was made without a connector, which is the constructor's default.
    [[nodiscard]] ScreenConnector* connector() const noexcept;

    [[nodiscard]] std::unique_ptr<platform::Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    // A counted reference, so the connector outlives the dispatch even if its other owners let go
    // meanwhile.
    platform::RefPtr<platform::Object> _connector;
};

} // namespace com::quorvane::display::events
