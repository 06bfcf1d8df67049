/*
 * Builds the graphic, class and picture names of a level's room, mostly by fixed prefixes and
 * suffixes around the room name.
 */
#include "game/registry/LevelRow.h"

#include <array>

namespace Runequay {

namespace {

// Compared by whole name, so a door not listed here gets Keypadhit_GD.
constexpr std::array LEFT_HAND_DOORS{std::string_view("Winlevel1a_GD"), std::string_view("Winlevel2a_GD"),
                                     std::string_view("Winlevel36_40B_GD")};

} // namespace

std::string_view LevelRow::hotspot() const
{
    for (std::string_view d : LEFT_HAND_DOORS)
        if (d == door)
            return "Keypadleft_GD";
    return "Keypadhit_GD";
}

std::string LevelRow::sceneGraphic() const
{
    return sceneOverride.empty() ? std::string(room) + "_GD" : std::string(sceneOverride);
}

std::string LevelRow::keypadClass() const
{
    // Level 0 ignores its room name here.
    return level == 0 ? std::string("TutorialKeypad") : "Pu" + std::string(room) + "Keypad";
}

// Room Lamp at level 12 gives 12_Lamp, so moving a row renames its background but not its
// solution.
std::string LevelRow::backgroundName() const { return std::to_string(level) + "_" + std::string(room); }

std::string LevelRow::solutionName() const { return std::string(room) + "_solve"; }

std::string LevelRow::backgroundPath() const { return "bgs/" + backgroundName() + ".jpg"; }

std::string LevelRow::solutionPath() const { return "hints/" + solutionName() + ".jpg"; }

} // namespace Runequay
