/*
 * Holds the printer rooms' content and finds it by level. The rows live in static storage, so
 * references and spans to them stay valid, as the classes registered from them need.
 */
#include "game/kinds/PrinterContent.h"

#include "game/registry/RowOfLevel.h"

#include <stdexcept>
#include <string>

namespace Runequay {

namespace {

// A sound id names the level that first used the printer: later rooms reuse it.
constexpr std::string_view PRINTER_SOUND = "level90_Printer_f2";
constexpr std::string_view COPIER_SOUND = "level94_Copier_f2";

// The last three fields are positional and default to empty: coder, guide, puzzle. A row that
// needs a later one fills the gap with `{}`, as 142 does for its guide and 112 for its puzzle.
constexpr PrinterContent ROOMS[]{
    {90, "Fourcode_GD", 2, "Printer_GD", true, PRINTER_SOUND, "Lanternpic_GD"},
    {94, "Newshit_GD", 1, "Copier_GD", false, COPIER_SOUND, "Dangerouspic_GD", "2031"},
    {96, "Fourcodeb_GD", 2, "Printer2_GD", true, PRINTER_SOUND, "Puppypic_GD"},
    {112, "Fourcodea_GD", 2, "Printerc_GD", false, PRINTER_SOUND, "Tableclothpic_GD", {}, {}, "Tableclothblueprint_GD"},
    {142, "Moonlightbox_GD", 2, "Copier_GD", false, COPIER_SOUND, "Moonlightpic_GD", {}, "Moonlighttimetable_GD"},
    {170, "Footprintbox_GD", 2, "Copier_GD", false, COPIER_SOUND, "Footprintpic_GD"},
};

} // namespace

const PrinterContent& PrinterContent::of(unsigned level)
{
    return rowOfLevel<PrinterContent>(ROOMS, level, "printer room");
}

std::span<const PrinterContent> PrinterContent::all() { return ROOMS; }

} // namespace Runequay
