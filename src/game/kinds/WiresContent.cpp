/*
 * Lists the wires boards, at present one, for level 113, the same level whose room has the wires
 * spot in PuzzleContent. Its sixteen plugs stand four to a row, which makes four rows. Every name
 * in a pair must also be among the plugs; the four pairs use eight of them, and the other eight
 * belong to no pair.
 */
#include "game/kinds/WiresContent.h"

#include "game/registry/RowOfLevel.h"

#include <stdexcept>
#include <string>

namespace Runequay {

namespace {

// Each tool goes to what it works on.
constexpr WiresContent WIRES[]{
    {113,
     "PuPassportPuzzle_GD",
     {"Passporthammer_GD", "Passportmoon_GD", "Passportthread_GD", "Passportfish_GD", "Passportapple_GD",
      "Passportkey_GD", "Passportstar_GD", "Passportpaintpot_GD", "Passportnail_GD", "Passportboat_GD",
      "Passportpaintbrush_GD", "Passporthat_GD", "Passportbell_GD", "Passportneedle_GD", "Passportleaf_GD",
      "Passportpadlock_GD"},
     {{{"Passporthammer_GD", "Passportnail_GD"},
       {"Passportkey_GD", "Passportpadlock_GD"},
       {"Passportneedle_GD", "Passportthread_GD"},
       {"Passportpaintbrush_GD", "Passportpaintpot_GD"}}},
     {405, 315},
     {146.05, 85.15},
     4,
     {-30, 35}},
};

} // namespace

const WiresContent& WiresContent::of(unsigned level) { return rowOfLevel<WiresContent>(WIRES, level, "wires popup"); }

std::span<const WiresContent> WiresContent::all() { return WIRES; }

} // namespace Runequay
