#pragma once
// A started game service: the player's sign-in and the achievements. Sign-in answers arrive on
// this object on a later turn; the achievements screen's close arrives on `achievements()`.

#include "platform/core/EventDispatcher.h"
#include "platform/services/GameServicesAchievements.h"

#include <string>

namespace platform {

class GameServicesService : public EventDispatcher {
public:
    explicit GameServicesService(std::string id);

    [[nodiscard]] const std::string& id() const noexcept { return _id; }
    [[nodiscard]] bool isSignedIn() const;
    /// Silently: only a player who signed in before and did not sign out; otherwise the
    /// service's sign-in screen asks. Answers "signin:success" or "signin:failed".
    void signIn(bool silently);
    /// Answers "signout:success", or "signin:failed" when the service refuses.
    void signOut();
    [[nodiscard]] GameServicesAchievements& achievements() noexcept { return _achievements; }

private:
    void answerLater(std::string_view type);

    std::string _id;
    Ref<GameServicesAchievements> _achievements;
    bool _signingIn = false;
};

} // namespace platform
