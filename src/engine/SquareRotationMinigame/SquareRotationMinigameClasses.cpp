/*
 * Adds the class objects of the puzzle game and of its piece to the global registry, where a
 * lookup by name finds them.
 */
#include "engine/SquareRotationMinigame/SquareRotationMinigameClasses.h"

#include "engine/SquareRotationMinigame/Part.h"
#include "engine/SquareRotationMinigame/SquareRotationGame.h"

namespace com::quorvane::SquareRotationMinigame {

void registerSquareRotationMinigameClasses()
{
    for (const platform::Class* c : {&SquareRotationGame::staticClass(), &Part::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
}

} // namespace com::quorvane::SquareRotationMinigame
