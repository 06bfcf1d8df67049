/*
 * Holds the constant table that tells a prop room which classes and sounds its level uses. Rows
 * are sparse, and fields left out stay empty: level 166 names no sound, so its switch is silent. A
 * prop that plays a sound by click number needs all four entries, which is why level 65 repeats
 * one id four times.
 */
#include "game/rooms/PropContent.h"

#include "game/registry/RowOfLevel.h"

#include <stdexcept>
#include <string>

namespace Runequay {

namespace {

// A sound id names the level that first used the prop: later rooms reuse the earlier sound.
constexpr PropContent PROPS[]{
    {6, "Mushroomswitch_GD", {}, {"level6_Mushroomswitch"}},
    {16,
     "Lemonadeprop_GD",
     {},
     {"level16_Lemonadeprop_f1", "level16_Lemonadeprop_f2", "level16_Lemonadeprop_f3", "level16_Lemonadeprop_f4"}},
    {41, "Chocolatehit_GD", "Chocolatepic_GD"},
    {52, "Marmaladebtn_GD", "Marmaladeprop_GD", {"level52_Marmaladebtn_f1234"}},
    {60, "Midnighthit_GD", "Midnightpic_GD"},
    {65,
     "Greenbtn_GD",
     {},
     {"level65_Greenbtn_f1234", "level65_Greenbtn_f1234", "level65_Greenbtn_f1234", "level65_Greenbtn_f1234"}},
    {67, "Backpacklever_GD", "Backpackprop_GD", {"level67_Backpacklever_GD"}},
    {70, "Candlemailbox_GD", "Candlepic_GD", {"level70_Candlemailbox_f1"}},
    {76, "Picturehit_GD", "Picturepic_GD"},
    {119, "Alligatorswitch_GD", {}, {"level119_Alligatorswitch_hit"}, true},
    {123, "Homeworkmailbox_GD", "Homeworkpic_GD", {"level70_Candlemailbox_f1"}},
    {141, "Vanillaprop_GD", {}, {"level141_Vanillaprop_hit"}},
    {166, "Lettuceswitch_GD"},
    {167,
     "Pineappleprop_GD",
     {},
     {"level6_Mushroomswitch", "level6_Mushroomswitch", "level6_Mushroomswitch", "level6_Mushroomswitch"}},
    {183, "Broccoliprop_GD", {}, {"level183_Broccoliprop_f2"}},
    {188, "Teacherhit_GD", "Teacherpic_GD"},
    {190, "Earthquakehit_GD", "Earthquakepic_GD"},
};

} // namespace

// Looks the row up by its level field and not by its place in the array: level 16 is the second
// row.
const PropContent& PropContent::of(unsigned level) { return rowOfLevel<PropContent>(PROPS, level, "props"); }

} // namespace Runequay
