#pragma once
// A display of our own for the measurements: Xvfb on a free number, ended by its pid.

#include <string>
#include <sys/types.h>

namespace bench {

class XvfbDisplay {
public:
    /// Starts Xvfb and waits until it takes connections; throws when it does not start.
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    /// ":N", for DISPLAY.
    [[nodiscard]] const std::string& name() const noexcept { return _name; }

private:
    pid_t _pid = -1;
    std::string _name;
};

} // namespace bench
