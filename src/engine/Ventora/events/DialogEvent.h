/*
 * Carries a dialog, an option value and a flag, set once in the constructor and read through const
 * accessors. The dialog is held by a RefPtr, so the event keeps it referenced, and the pointer
 * handed out is not const.
 */
#pragma once
// The events of a dialog: its room's create and remove, an option chosen and a part laid out.

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace com::quorvane::Ventora {
class Dialog;
}

namespace com::quorvane::Ventora::events {

class DialogEvent : public platform::Event {
public:
    static constexpr std::string_view CREATE = "create_dialog";
    static constexpr std::string_view REMOVE = "remove_dialog";
    static constexpr std::string_view CLICK = "click_dialog";
    static constexpr std::string_view PROGRESS = "progress_dialog";

    // The flag for options comes before the two base flags: a fourth argument of false clears
    // hasOptions and leaves bubbles at its default.
    explicit DialogEvent(std::string_view type, Dialog* dialog = nullptr, platform::Value option = nullptr,
                         bool hasOptions = true, bool bubbles = false, bool cancelable = false);
    ~DialogEvent() override;

    [[nodiscard]] Dialog* dialog() const noexcept { return _dialog.get(); }
    [[nodiscard]] const platform::Value& option() const noexcept { return _option; }
    [[nodiscard]] bool hasOptions() const noexcept { return _hasOptions; }
    [[nodiscard]] std::unique_ptr<platform::Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    platform::RefPtr<Dialog> _dialog;
    platform::Value _option;
    bool _hasOptions;
};

} // namespace com::quorvane::Ventora::events
