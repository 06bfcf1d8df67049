#pragma once
// Where the rooms and keypads reach two parts of the game that come later: the win sequence of
// the registry and the level HUD. Each fills its slot when it starts; until then a room's
// `solvedA` throws rather than pretend to win, and there is no level text to toggle.

#include "platform/core/Class.h"

#include <functional>

namespace Runequay {

class InteractiveScreenGpu;

struct RegistrySeam {
    /// `win` of ENUM: the room and the graphic class of its door.
    static std::function<void(InteractiveScreenGpu& room, const platform::Class& door)> win;
    /// `toggleLevelTxtVisibility` of LevelHud.
    static std::function<void(bool visible)> toggleLevelTxtVisibility;

    static void callWin(InteractiveScreenGpu& room, const platform::Class& door);
    static void callToggleLevelTxtVisibility(bool visible);
};

} // namespace Runequay
