#pragma once
// A native two-button alert. Where the device has none, nothing shows and nothing is called.

#include <functional>
#include <optional>
#include <string>

namespace com::quorvane::utils {

class QVAlert {
public:
    QVAlert() = delete;

    /// True when the alert shows; the pressed button's callback runs on a later turn. With no
    /// second button the alert has one.
    static bool showAlert(const std::string& title, const std::string& message, const std::string& button1 = "OK",
                          std::function<void()> callback1 = {},
                          const std::optional<std::string>& button2 = std::nullopt,
                          std::function<void()> callback2 = {});
};

} // namespace com::quorvane::utils
