#pragma once
// Whether the device is online: the phone's own network information where it has one, else a
// probe of a web page polled every five seconds. Started once for the process and kept.

#include "platform/services/ServiceMonitor.h"

#include <string_view>

namespace platform {
class UrlMonitor;
} // namespace platform

namespace com::quorvane::utils {

class QVMonitor : public platform::ServiceMonitor {
public:
    /// The poll interval of the monitor's own status check.
    static constexpr double ONE_SECOND = 1000;
    /// The poll interval of the probe.
    static constexpr double INTERVAL = 5000;

    /// Builds the monitor once and starts it; later calls do nothing. `start` is not read: the
    /// monitor always starts.
    static void init(std::string_view url, bool start = true);
    /// The monitor's own polling; the probe goes on meanwhile. Before `init` they throw.
    static void start();
    static void stop();
    /// The answer of the last status check; false before the first. Throws before `init`.
    [[nodiscard]] static bool isConnected();
    [[nodiscard]] static bool initialized();

    explicit QVMonitor(std::string_view url);
    ~QVMonitor() override;

    /// The probe, or null where the device tells its own network state.
    [[nodiscard]] platform::UrlMonitor* probe() const noexcept { return _monitor.get(); }

protected:
    void checkStatus() override;

private:
    platform::RefPtr<platform::UrlMonitor> _monitor;
};

} // namespace com::quorvane::utils
