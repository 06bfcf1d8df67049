/*
 * Holds the picture puzzles by level. A corner follows from the grid size: level 112 has 40 pieces
 * of 100, 8 to a row, so 800 by 500, and 640 - 400, 480 - 250 gives (240, 230).
 */
#include "game/kinds/PictureContent.h"

#include "game/registry/RowOfLevel.h"

#include <stdexcept>
#include <string>

namespace Runequay {

namespace {

// Both grids are centred on the popup's middle, (640, 480).
constexpr PictureContent PICTURES[]{
    {85, false, {}, "Championpuzzle_GD", 25, 110, 5, {365, 205}},
    {112, true, "PuTableclothPuzzle_GD", "Tableclothpuzzle_GD", 40, 100, 8, {240, 230}},
    {116, true, {}, "Cabbagepuzzle_GD", 25, 110, 5, {365, 205}},
};

} // namespace

const PictureContent& PictureContent::of(unsigned level)
{
    return rowOfLevel<PictureContent>(PICTURES, level, "picture puzzle");
}

std::span<const PictureContent> PictureContent::all() { return PICTURES; }

} // namespace Runequay
