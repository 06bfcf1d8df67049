#pragma once
// The whole game as the program starts it: every class registered by name, and the shell's
// parts filled with the real registry, HUD, panels and hints.

#include "game/shell/GameParts.h"

namespace Runequay {

/// Registers the engine's, the services' and the game's classes; later calls change nothing.
void registerGameClasses();

/// The shell's parts over the level registry and the game's own HUD, panels and final screen.
[[nodiscard]] GameParts gameParts();

} // namespace Runequay
