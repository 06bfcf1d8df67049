#pragma once
// The base of events that may carry an animation for the receiver to play before it acts.

#include "platform/core/Event.h"
#include "platform/core/Value.h"

#include <string>
#include <string_view>

namespace com::quorvane::display::events {

class PreAnimEvent : public platform::Event {
public:
    explicit PreAnimEvent(std::string_view type, platform::Value preAnim = {}, bool bubbles = false,
                          bool cancelable = false);

    /// The animation record, or a missing value.
    [[nodiscard]] const platform::Value& preAnim() const noexcept { return _preAnim; }

    [[nodiscard]] std::unique_ptr<platform::Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    platform::Value _preAnim;
};

} // namespace com::quorvane::display::events
