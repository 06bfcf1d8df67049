/*
 * Runs a printer room from the closed code box to the printout. `declareItems` sets out the box,
 * an idle printer and any guide or puzzle. Solving the box's popup calls `solvedB`, which freezes
 * the box and swaps the idle printer for one that prints and can then be tapped. `solvedB` and
 * `solvedC` are registered on the class because popups reach them by name.
 */
#include "game/kinds/PrinterRoom.h"

#include "game/kinds/KindPopups.h"
#include "game/kinds/PrinterContent.h"
#include "game/kinds/RoomActions.h"
#include "game/kinds/SafeContent.h"
#include "game/registry/LevelRow.h"

#include "engine/utils/QVSoundController.h"

#include <stdexcept>

namespace Runequay {

using com::quorvane::display::Actor;
using com::quorvane::utils::QVSoundController;
using kinds::act;
using kinds::named;

// The content lookup runs before the body, so a level without printer content already throws
// there. The check below catches a row whose variant does not match.
PrinterRoom::PrinterRoom(const LevelRow& row) : LevelRoom(row), _printer(PrinterContent::of(row.level))
{
    if (!holds(row))
        throw std::invalid_argument("Level " + std::to_string(row.level) + " has no printer");
}

bool PrinterRoom::holds(const LevelRow& row)
{
    return row.variant == Variant::PrinterSafe || row.variant == Variant::PrinterCoder ||
           row.variant == Variant::PrinterSafeRotation;
}

void PrinterRoom::declareItems()
{
    declareHotspot();
    if (!_printer.guide.empty())
        createLookItem(&named(_printer.guide), &named(guidePictureOf(_printer.guide)));
    createUseItem(&named(_printer.box)).addAction(act([this] { openB(); }));
    if (!_printer.puzzle.empty())
        createUseItem(&named(_printer.puzzle)).addAction(act([this] { openC(); }));
    // Idle, with no action: a tap on it does nothing until the box is open.
    createActor(&printer(), 1);
    declareDoor();
}

void PrinterRoom::openB()
{
    // The coder field decides: level 94, with "2031", opens its digit coder, and a room with an
    // empty one opens its number safe.
    createPopup(&KindPopups::of(row(), _printer.coder.empty() ? KindPopups::SAFE : KindPopups::CODER));
}

void PrinterRoom::openC()
{
    // Slot C is the picture puzzle where there is one and the printout otherwise. The printout
    // moves to `openD` in a puzzle room, and the printer's action in `solvedB` must make the same
    // choice.
    createPopup(_printer.puzzle.empty() ? &named(_printer.printout) : &KindPopups::of(row(), KindPopups::PUZZLE));
}

void PrinterRoom::openD() { createPopup(&named(_printer.printout)); }

void PrinterRoom::solvedB()
{
    kinds::useItem(*this, named(_printer.box)).convertToActor(_printer.boxFrame);
    // The idle printer goes before the new one is made from the same graphic; otherwise both would
    // stand in the room.
    kinds::actor(*this, printer()).removeSelf();
    const auto print = act([this] {
        if (_printer.puzzle.empty())
            openC();
        else
            openD();
    });
    // The printer comes back as an item above everything else. Entered among the room's actors,
    // it holds the whole room while it prints; on its own it only ignores taps on itself.
    if (_printer.roomWaits) {
        createUseItem(&printer(), PRINTED).addAction(print);
        kinds::actor(*this, printer()).playAnim(PRINTING, Actor::IDLE());
    } else {
        createUseItem(&printer()).addAction(print).setIdle(PRINTED).playAnim(PRINTING, Actor::IDLE());
    }
    QVSoundController::playSound(_printer.sound);
}

void PrinterRoom::solvedC()
{
    // Every printer room has this method, but without a puzzle there is no item to convert, and
    // its name would be empty.
    if (_printer.puzzle.empty())
        throw std::logic_error("Level " + std::to_string(row().level) + " has no picture puzzle");
    kinds::useItem(*this, named(_printer.puzzle)).convertToActor(2);
}

const platform::Class& PrinterRoom::printer() const { return named(_printer.printer); }

const platform::Class& PrinterRoom::staticClass()
{
    static platform::Class c("Runequay::PrinterRoom", &LevelRoom::staticClass());
    // The static's initialiser adds the methods once, on the first call, however often the class
    // is asked for.
    static const bool methods = [] {
        c.addMethod("solvedB", [](platform::Object& self, std::span<const platform::Value>) {
            static_cast<PrinterRoom&>(self).solvedB();
            return platform::Value();
        });
        c.addMethod("solvedC", [](platform::Object& self, std::span<const platform::Value>) {
            static_cast<PrinterRoom&>(self).solvedC();
            return platform::Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

} // namespace Runequay
