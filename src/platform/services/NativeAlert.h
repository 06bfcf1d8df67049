#pragma once
// The native alert extension: a title, a message and one or two buttons; a press closes the alert
// and runs that button's callback, so each alert answers exactly once. Only the phones have it.
// An alert asked for while another shows waits behind it.

#include "platform/services/SheetSlot.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class NativeAlert {
public:
    [[nodiscard]] static bool isSupported();
    /// The extension of the run; throws std::logic_error where it is not supported.
    [[nodiscard]] static NativeAlert& nativeAlert();

    NativeAlert();
    ~NativeAlert();
    NativeAlert(const NativeAlert&) = delete;
    NativeAlert& operator=(const NativeAlert&) = delete;

    /// An empty `button2` shows one button. The callbacks run on a later turn, from the press.
    void showAlert(std::string title, std::string message, std::string button1, std::function<void()> callback1,
                   std::string button2 = {}, std::function<void()> callback2 = {});

    /// The alert shown now, for tests: whether there is one, and what it says.
    [[nodiscard]] bool alertOpen() const noexcept { return _sheet.isOpen(); }
    [[nodiscard]] std::string alertTitle() const { return _sheet.title(); }
    [[nodiscard]] std::string alertMessage() const { return _sheet.message(); }
    /// Alerts waiting behind the one shown.
    [[nodiscard]] std::size_t waiting() const noexcept { return _queue.size(); }
    /// Presses a button of the alert shown; throws std::logic_error when there is none.
    void press(std::string_view button);

private:
    struct Alert {
        std::string title, message, button1, button2;
        std::function<void()> callback1, callback2;
    };

    void showNext();
    void answer(const std::function<void()>& callback);

    std::deque<Alert> _queue;
    SheetSlot _sheet;
};

} // namespace platform
