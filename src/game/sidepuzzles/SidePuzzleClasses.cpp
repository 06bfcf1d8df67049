/*
 * Adds the static class objects of the three side puzzles to the global registry, where lookups by
 * name find them.
 */
#include "game/sidepuzzles/SidePuzzleClasses.h"

#include "game/sidepuzzles/Maze.h"
#include "game/sidepuzzles/Order.h"
#include "game/sidepuzzles/Safe.h"

namespace Runequay {

void registerSidePuzzleClasses()
{
    for (const platform::Class* c : {&Safe::staticClass(), &Order::staticClass(), &Maze::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
}

} // namespace Runequay
