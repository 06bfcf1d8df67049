#pragma once
// The game-services extension: its common core, the check that the phone's service layer is
// present, and the start of one game service. "initialised" arrives on this object; the service
// is then ready. Where the extension is not supported nothing but the support test may be called.

#include "platform/core/EventDispatcher.h"
#include "platform/services/GameServicesDescription.h"

#include <string>
#include <string_view>

namespace platform {

class GameServicesService;

class GameServices : public EventDispatcher {
public:
    static constexpr std::string_view GOOGLE_PLAY_GAME_SERVICES = "google:play:game:services";
    static constexpr std::string_view GAME_CENTER = "ios:game:center";
    /// The availability code of a present, current service layer.
    static constexpr int SUCCESS = 0;
    /// Codes that the player can fix: the layer is missing, out of date or switched off.
    static constexpr int SERVICE_MISSING = 1;
    static constexpr int SERVICE_VERSION_UPDATE_REQUIRED = 2;
    static constexpr int SERVICE_DISABLED = 3;
    /// A code that the player cannot fix: the device cannot run the service at all.
    static constexpr int SERVICE_INVALID = 9;

    /// Sets up what every extension shares; harmless when repeated.
    static void initialiseCore();
    [[nodiscard]] static bool isSupported();
    [[nodiscard]] static std::string version();
    /// The extension of the run; throws where it is not supported.
    [[nodiscard]] static GameServices& instance();

    /// The Android service layer's availability code; 0 on iOS, whose layer is always there.
    [[nodiscard]] int googlePlayServicesAvailability() const;
    [[nodiscard]] bool isUserRecoverableError(int code) const;
    /// The system's own dialog that tells the player how to fix it; nothing is awaited.
    void showErrorDialog(int code);

    [[nodiscard]] bool isServiceSupported(std::string_view id) const;
    /// Starts the service; "initialised" follows on a later turn.
    void initialiseService(const GameServicesDescription& description);
    /// The started service; null until "initialised".
    [[nodiscard]] GameServicesService* service() const noexcept { return _service.get(); }

private:
    RefPtr<GameServicesService> _service;
    bool _starting = false;
};

} // namespace platform
