/*
 * Keeps the side-puzzle rooms in one constant table, whose rows outlive every room that holds a
 * reference to one.
 */
#include "game/kinds/PuzzleContent.h"

#include "game/registry/RowOfLevel.h"

#include <stdexcept>
#include <string>

namespace Runequay {

namespace {

// Empty braces skip a field to reach a later one: level 138 has neither guide nor curtain, only a
// maze.
constexpr PuzzleContent ROOMS[]{
    {85, "Championposter_GD"},
    {95, "Discoverycabinet_GD"},
    {113, "Passportwires_GD", "Passportguide_GD"},
    {116, "Cabbageposter_GD"},
    {117, "Elephantdials_GD", {}, "Elephantcurtain_GD"},
    {138, "Flamingopanel_GD", {}, {}, "PuFlamingoMaze_GD"},
    {175, "Parachuteplan_GD", {}, {}, "PuParachuteMaze_GD"},
};

} // namespace

const PuzzleContent& PuzzleContent::of(unsigned level)
{
    return rowOfLevel<PuzzleContent>(ROOMS, level, "side puzzle");
}

std::span<const PuzzleContent> PuzzleContent::all() { return ROOMS; }

} // namespace Runequay
