/*
 * Holds the two slots as static functions and forwards calls to them: an empty win slot raises
 * std::logic_error, while an empty level-text slot turns the call into a no-op.
 */
#include "game/rooms/RegistrySeam.h"

#include <stdexcept>

namespace Runequay {

std::function<void(InteractiveScreenGpu&, const platform::Class&)> RegistrySeam::win;
std::function<void(bool)> RegistrySeam::toggleLevelTxtVisibility;

void RegistrySeam::callWin(InteractiveScreenGpu& room, const platform::Class& door)
{
    if (!win)
        throw std::logic_error("RegistrySeam::win is not wired to the win sequence");
    win(room, door);
}

void RegistrySeam::callToggleLevelTxtVisibility(bool visible)
{
    if (toggleLevelTxtVisibility)
        toggleLevelTxtVisibility(visible);
}

} // namespace Runequay
