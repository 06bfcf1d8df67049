/*
 * Hands the class objects of the game, its parts and its wires, in that order, to the one global
 * registry.
 */
#include "engine/WiresMinigame/WiresMinigameClasses.h"

#include "engine/WiresMinigame/Part.h"
#include "engine/WiresMinigame/Wire.h"
#include "engine/WiresMinigame/WiresGame.h"

namespace com::quorvane::WiresMinigame {

void registerWiresMinigameClasses()
{
    for (const platform::Class* c : {&WiresGame::staticClass(), &Part::staticClass(), &Wire::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
}

} // namespace com::quorvane::WiresMinigame
