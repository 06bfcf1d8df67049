#pragma once
// The stage's focus moving: "focusOut" on the object losing it, then "focusIn" on the one gaining it.

#include "platform/core/Event.h"

namespace platform {

class InteractiveObject;

class FocusEvent : public Event {
public:
    static constexpr std::string_view FOCUS_IN = "focusIn";
    static constexpr std::string_view FOCUS_OUT = "focusOut";

    FocusEvent(std::string type, bool bubbles = true, InteractiveObject* relatedObject = nullptr);

    [[nodiscard]] InteractiveObject* relatedObject() const noexcept { return _related.get(); }

    [[nodiscard]] std::unique_ptr<Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    Weak<InteractiveObject> _related;
};

} // namespace platform
