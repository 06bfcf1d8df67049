/*
 * Registers the HUD's two classes and points a static hook of RegistrySeam at LevelHud, so the
 * hook's callers need not know the HUD.
 */
#include "game/hud/HudClasses.h"

#include "game/hud/LevelHud.h"
#include "game/hud/WinLevel.h"
#include "game/rooms/RegistrySeam.h"

namespace Runequay {

void registerHudClasses()
{
    for (const platform::Class* c : {&LevelHud::staticClass(), &WinLevel::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
    RegistrySeam::toggleLevelTxtVisibility = &LevelHud::toggleLevelTxtVisibility;
}

} // namespace Runequay
