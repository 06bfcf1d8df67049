/*
 * Adds the class object of Minigame to the global class registry.
 */
#include "engine/Ventora/MinigameClasses.h"

#include "engine/Ventora/Minigame.h"

namespace com::quorvane::Ventora {

void registerMinigameClasses() { platform::ClassRegistry::global().addStatic(Minigame::staticClass()); }

} // namespace com::quorvane::Ventora
