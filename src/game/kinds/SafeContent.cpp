/*
 * Describes the safe rooms by level and derives the name of a guide's picture from the name of its
 * hotspot. SafeRoom reads a row when it declares its items and again when the safe is solved.
 */
#include "game/kinds/SafeContent.h"

#include "game/registry/RowOfLevel.h"

#include <cctype>
#include <stdexcept>

namespace Runequay {

namespace {

using P = SafeContent::Prop;

// P::None is written out only where a clue follows it, as on levels 55 and 68.
constexpr SafeContent ROOMS[]{
    {22, "Jacketsafe_GD", "Jacketprices_GD"},
    {35, "Numsafemid_GD", {}, "Chimpanzeeprop_GD", P::AnimatesClickThrough},
    {55, "Safehit_GD", {}, {}, P::None, "Hamburgerpic_GD"},
    {68, "Nephewsafe_GD", {}, {}, P::None, "Nephewpic_GD"},
    {80, "Kettlesafe_GD", "Kettleglass_GD"},
    {81, "Safe3_GD"},
    {92, "Concertsafe_GD", {}, "Concertprop_GD", P::Animates},
    {100, "Dentistsafe_GD", "Dentistnote_GD"},
    {118, "Trophysafe_GD"},
    {126, "Sunshinesafe_GD", "Sunshinetablet_GD"},
    {128, "Magicsafe_GD", "Magicsketch_GD", "Magicprop_GD", P::Shows},
    {129, "Princesssafe_GD", "Princessdrawing_GD"},
    {131, "Curioussafe_GD", "Curiouscutting_GD"},
    {144, "Queensafe_GD", "Queenticket_GD"},
    {185, "Frogsafe_GD", "Frogatlas_GD"},
};

} // namespace

std::string guidePictureOf(std::string_view hotspot)
{
    // With an empty name there would be no letter at index 2 to lower.
    if (hotspot.empty())
        throw std::invalid_argument("A guide picture needs its hotspot's name");
    std::string name = "Pu" + std::string(hotspot);
    // Index 2 is the first letter after "Pu": "Jacketprices_GD" gives "Pujacketprices_GD". The
    // cast is needed because tolower is undefined for negative char values.
    name[2] = char(std::tolower(static_cast<unsigned char>(name[2])));
    return name;
}

std::string SafeContent::guidePicture() const { return guidePictureOf(guide); }

const SafeContent& SafeContent::of(unsigned level) { return rowOfLevel<SafeContent>(ROOMS, level, "safe room"); }

std::span<const SafeContent> SafeContent::all() { return ROOMS; }

} // namespace Runequay
