#pragma once
// Sent around each sub-save's turn during a load, naming the sub-saves on either side of it.

#include "platform/core/Event.h"
#include "platform/core/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace com::quorvane::utils::events {

class SaveSystemEvent : public platform::Event {
public:
    static constexpr std::string_view PRE_LOAD = "com.quorvane.utils.events.SaveSystemEvent.PRE_LOAD";
    static constexpr std::string_view POST_LOAD = "com.quorvane.utils.events.SaveSystemEvent.POST_LOAD";

    SaveSystemEvent(std::string_view type, platform::Value lastLoaded, platform::Value nextToLoad, bool bubbles = false,
                    bool cancelable = false);

    /// The sub-save before the current step, null at the start.
    [[nodiscard]] const platform::Value& lastLoaded() const noexcept { return _lastLoaded; }
    /// The sub-save after the current step, null at the end.
    [[nodiscard]] const platform::Value& nextToLoad() const noexcept { return _nextToLoad; }

    [[nodiscard]] std::unique_ptr<platform::Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    platform::Value _lastLoaded;
    platform::Value _nextToLoad;
};

} // namespace com::quorvane::utils::events
