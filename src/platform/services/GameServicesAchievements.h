#pragma once
// The achievements part of a started game service. Unlocks need a signed-in player; without one
// the service drops them, as the real ones do.

#include "platform/core/EventDispatcher.h"

#include <string_view>

namespace platform {

class GameServicesAchievements : public EventDispatcher {
public:
    /// A service may come without achievements; the test service can be told so.
    [[nodiscard]] bool isSupported() const;
    void unlock(std::string_view id);
    /// Shows the screen of the achievements unlocked; "achievements:ui:closed" when it closes.
    void show();
};

} // namespace platform
