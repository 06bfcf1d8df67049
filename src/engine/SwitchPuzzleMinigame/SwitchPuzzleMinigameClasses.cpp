/*
 * Adds the class objects of the swap game and of its piece to the global registry, so both can be
 * looked up by name.
 */
#include "engine/SwitchPuzzleMinigame/SwitchPuzzleMinigameClasses.h"

#include "engine/SwitchPuzzleMinigame/Part.h"
#include "engine/SwitchPuzzleMinigame/SwitchPuzzleGame.h"

namespace com::quorvane::SwitchPuzzleMinigame {

void registerSwitchPuzzleMinigameClasses()
{
    for (const platform::Class* c : {&SwitchPuzzleGame::staticClass(), &Part::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
}

} // namespace com::quorvane::SwitchPuzzleMinigame
