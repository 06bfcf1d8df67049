#pragma once
// The network-information extension: whether the device is connected. Only the phones have it;
// a simulated phone is online unless the run was started with `--offline`, and a test may pull
// its cable.

namespace platform {

class NetworkInfo {
public:
    [[nodiscard]] static bool isSupported();
    /// The extension of the run; throws std::logic_error where it is not supported.
    [[nodiscard]] static NetworkInfo& networkInfo();

    NetworkInfo();

    [[nodiscard]] bool isConnected() const noexcept { return _connected; }
    /// The simulated phone's network switch.
    void setConnected(bool on) noexcept { _connected = on; }

private:
    bool _connected;
};

} // namespace platform
