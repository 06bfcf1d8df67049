#pragma once
// The machine the game believes it runs on: a desktop, or a simulated Android or iOS phone.
// It answers the system texts, storage, orientation and the application's own events.

#include "platform/core/EventDispatcher.h"
#include "platform/geom/Point.h"

#include <string>
#include <string_view>

namespace platform {

enum class DeviceKind : uint8_t { Desktop, Android, Ios };

/// "android", "ios" or "desktop"; throws std::invalid_argument on anything else.
DeviceKind parseDeviceKind(std::string_view name);
std::string_view deviceKindName(DeviceKind kind);

class Device : public EventDispatcher {
public:
    /// The key code that the phones' Back key (Escape here) sends.
    static constexpr uint32_t BACK_KEY = 16777238;

    Device(DeviceKind kind, std::string storageDirectory);

    [[nodiscard]] DeviceKind kind() const noexcept { return _kind; }
    [[nodiscard]] bool isPhone() const noexcept { return _kind != DeviceKind::Desktop; }
    /// The runtime's manufacturer text: contains "Android" or "iOS" on the phones.
    [[nodiscard]] std::string manufacturer() const;
    /// The operating-system text.
    [[nodiscard]] std::string os() const;
    /// Where the application's files live ("save.dat" and the services' state).
    [[nodiscard]] const std::string& storageDirectory() const noexcept { return _storage; }

    /// The screen's resolution in its natural orientation: a simulated phone is a portrait
    /// screen held on its side, so this is the window's size with the sides exchanged.
    [[nodiscard]] Point screenResolution() const;
    void setWindowSize(int width, int height);
    [[nodiscard]] int windowWidth() const noexcept { return _width; }
    [[nodiscard]] int windowHeight() const noexcept { return _height; }

    /// "default", "rotatedLeft", "rotatedRight" or "upsideDown".
    [[nodiscard]] const std::string& deviceOrientation() const noexcept { return _deviceOrientation; }
    [[nodiscard]] const std::string& stageOrientation() const noexcept { return _stageOrientation; }
    void setStageOrientation(std::string orientation) { _stageOrientation = std::move(orientation); }

    /// Keeps the screen saver away while the game runs in a window.
    void setKeepAwake(bool on);
    /// Immersive full screen exists on the Android phone only; answers whether it was switched on.
    /// On the simulated phone nothing more happens: its screen is the window, with no bars to hide.
    bool setImmersiveFullScreen(bool on);

    /// Ends the application at the end of this turn.
    void exit();
    [[nodiscard]] bool exitRequested() const noexcept { return _exit; }

    /// "activate" and "deactivate", sent by the runtime when the window gains or loses focus.
    void setActive(bool active);
    [[nodiscard]] bool active() const noexcept { return _active; }

private:
    DeviceKind _kind;
    std::string _storage;
    int _width = 1280;
    int _height = 720;
    std::string _deviceOrientation = "default";
    std::string _stageOrientation = "default";
    bool _exit = false;
    bool _active = true;
};

} // namespace platform
