#pragma once
// The game's link to the phone's game service: availability, one initialisation per run, sign-in
// and sign-out, achievements. The service's answers are sent again on the wrapper's instance.

#include "platform/core/EventDispatcher.h"

#include <string>
#include <string_view>

namespace Runequay {

class GameServicesWrapper {
public:
    GameServicesWrapper() = delete;

    /// Creates the instance once, which starts the service where there is one.
    static void init();

    /// Creates the instance when needed, then registers.
    template <class O, class E>
    static void addEventListener(std::string_view type, O* owner, void (O::*handler)(E&), int priority = 0,
                                 platform::Hold hold = platform::Hold::Weak)
    {
        instance().addEventListener(type, owner, handler, priority, hold);
    }
    template <class O, class E> static void removeEventListener(std::string_view type, O* owner, void (O::*handler)(E&))
    {
        instance().removeEventListener(type, owner, handler);
    }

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
    [[nodiscard]] static platform::EventDispatcher& instance();
};

} // namespace Runequay
