#pragma once
// The game's link to the phone's game service: availability, one initialisation per run, sign-in
// and sign-out, achievements. The service's answers are sent again on the wrapper's instance.

#include "engine/utils/StaticEvents.h"
#include "platform/core/EventDispatcher.h"

#include <string>
#include <string_view>

namespace Runequay {

/// A listener creates the instance when needed, then registers.
class GameServicesWrapper : public com::quorvane::utils::StaticEvents<GameServicesWrapper> {
public:
    GameServicesWrapper() = delete;

    /// Creates the instance once, which starts the service where there is one.
    static void init();

    /// A service was chosen and its initialisation started.
    [[nodiscard]] static bool available();
    /// The service answered "initialised".
    [[nodiscard]] static bool initialized();
    [[nodiscard]] static bool isSignedIn();
    /// The chosen service's id; empty when none was chosen.
    [[nodiscard]] static std::string serviceType();

    /// Answers "signin:success" or "signin:failed"; before the service is ready, "signin:failed".
    static void signIn(bool silently = false);
    /// Answers "signout:success", or "signin:failed" when it failed or the service is not ready.
    static void signOut();
    static void achievementUnlock(std::string_view id);
    /// Answers "achievements:ui:closed" when the screen closes; nothing where it cannot show.
    static void displayAchievements();

private:
    friend StaticEvents<GameServicesWrapper>;
    /// The instance, created when needed.
    [[nodiscard]] static platform::EventDispatcher& dispatcher();
};

} // namespace Runequay
