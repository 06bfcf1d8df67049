/*
 * Passes achievement calls to the running platform's GameServicesSandbox and keeps no state of its
 * own, so the signed-in check and the list on screen come from the same account.
 */
#include "platform/services/GameServicesAchievements.h"

#include "platform/core/Loop.h"
#include "platform/core/Trace.h"
#include "platform/services/GameServicesEvent.h"
#include "platform/services/GameServicesSandbox.h"

namespace platform {

bool GameServicesAchievements::isSupported() const { return GameServicesSandbox::current().achievementsSupported(); }

void GameServicesAchievements::unlock(std::string_view id)
{
    GameServicesSandbox& sandbox = GameServicesSandbox::current();
    if (!sandbox.signedIn()) {
        trace("Test game service: nobody is signed in, achievement " + std::string(id) + " dropped");
        return;
    }
    sandbox.unlock(id);
}

void GameServicesAchievements::show()
{
    // The sheet's button handler only schedules the event, so listeners run on a later turn and
    // not inside the press.
    GameServicesSandbox::current().showAchievements(this, [this] {
        Loop::current().schedule(
            0, this, [this] { dispatchEvent(GameServicesEvent(GameServicesEvent::ACHIEVEMENTS_UI_CLOSED)); });
    });
}

} // namespace platform
