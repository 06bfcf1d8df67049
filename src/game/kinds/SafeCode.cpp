/*
 * Holds the graphic and the code of each number safe, found by level. It is kept apart from
 * SafeContent, which describes the room around a safe: levels 90, 96, 112, 142 and 170 have a row
 * here and none there. A code's length must fit its graphic, so the rows that share a graphic have
 * codes of equal length.
 */
#include "game/kinds/SafeCode.h"

#include "game/registry/RowOfLevel.h"

#include <stdexcept>
#include <string>

namespace Runequay {

namespace {

// Each code is clued in its room.
constexpr SafeCode SAFES[]{
    {22, "Pusafenumbers_GD", "43"},  {35, "Pusafenumbers_GD", "64"},      {55, "Pusafenumbers_GD", "48"},
    {68, "Pusafenumbers_GD", "53"},  {80, "Pusafenumbers_GD", "72"},      {81, "PuSafe3_GD", "472"},
    {90, "Puforecode_GD", "5826"},   {92, "PuConcertSafe_GD", "739"},     {96, "Puforecode_GD", "3625"},
    {100, "Pusafenumbers_GD", "83"}, {112, "Puforecode_GD", "6857"},      {118, "Pusafenumbers_GD", "35"},
    {126, "Pusafenumbers_GD", "46"}, {128, "Pusafenumbers_GD", "37"},     {129, "Pusafenumbers_GD", "84"},
    {131, "Pusafenumbers_GD", "62"}, {142, "PuMoonlightSafe_GD", "1645"}, {144, "Pusafenumbers_GD", "57"},
    {170, "Pusafenumbers_GD", "74"}, {185, "Pusafenumbers_GD", "75"},
};

} // namespace

const SafeCode& SafeCode::of(unsigned level) { return rowOfLevel<SafeCode>(SAFES, level, "number safe"); }

std::span<const SafeCode> SafeCode::all() { return SAFES; }

} // namespace Runequay
