/*
 * Checks that the device has a native alert, then hands the texts and callbacks over to it.
 */
#include "services/QVAlert.h"

#include "platform/services/NativeAlert.h"

namespace com::quorvane::utils {

bool QVAlert::showAlert(const std::string& title, const std::string& message, const std::string& button1,
                        std::function<void()> callback1, const std::optional<std::string>& button2,
                        std::function<void()> callback2)
{
    if (!platform::NativeAlert::isSupported())
        return false;
    // A missing second label becomes an empty string here, and callback2 is passed along either
    // way.
    platform::NativeAlert::nativeAlert().showAlert(title, message, button1, std::move(callback1),
                                                   button2.value_or(std::string()), std::move(callback2));
    return true;
}

} // namespace com::quorvane::utils
