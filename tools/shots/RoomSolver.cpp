/*
 * Plays what a room holds besides its keypad, choosing the taps from the level's row and content
 * tables and sending them through the player. Props come first, then whichever of safe, printer
 * and puzzle the room has, each opened, solved and left closed before the next. After a tap or a
 * solution the clock is advanced so that animations settle, and only then is the step callback
 * told, so it sees a scene at rest. The keypad is opened separately by the caller.
 */
#include "RoomSolver.h"

#include "engine/Ventora/PopupScreen.h"
#include "game/kinds/OrderContent.h"
#include "game/kinds/PrinterContent.h"
#include "game/kinds/PrinterRoom.h"
#include "game/kinds/PuzzleContent.h"
#include "game/kinds/PuzzleRoom.h"
#include "game/kinds/SafeCode.h"
#include "game/kinds/SafeContent.h"
#include "game/kinds/SafeRoom.h"
#include "game/kinds/WiresContent.h"
#include "game/registry/LevelTable.h"
#include "game/rooms/PropContent.h"
#include "game/rooms/PropRoom.h"
#include "platform/runtime/Platform.h"

#include <fmt/format.h>

#include <utility>
#include <vector>

namespace shots {

namespace {

/// What the tutorial asks to be tapped before its keypad can be reached, by graphic, in order.
const std::vector<std::string_view> TUTORIAL_STEPS{"Tutorialcover_GD", "Tugrnbtn_GD", "Tutorialcover_GD"};

/// The taps on a room's props, by graphic, in order.
std::vector<std::string_view> propTaps(const Runequay::LevelRow& row)
{
    using Runequay::Variant;
    // Decided before the prop table is asked, as level 0 has its own fixed list.
    if (row.level == 0)
        return TUTORIAL_STEPS;
    if (!Runequay::PropRoom::hasProps(row))
        return {};
    // Looked up only once the row is known to have props. The variant then decides how often the
    // same graphic is tapped: four times, twice or once.
    std::string_view prop = Runequay::PropContent::of(row.level).prop;
    if (row.variant == Variant::FourClick || row.variant == Variant::RedButton)
        return {prop, prop, prop, prop};
    // The first tap opens the mailbox, the second takes out what it holds.
    if (row.variant == Variant::Mailbox)
        return {prop, prop};
    return {prop};
}

/// Whether the popup open now shows that graphic.
bool showsPicture(std::string_view graphic)
{
    const auto* popup = com::quorvane::Ventora::PopupScreen::popup();
    // No popup, or one without a graphic class, counts as not showing it, so this can be polled
    // while nothing is open.
    return popup && popup->graphicsDesignClass() && popup->graphicsDesignClass()->simpleName() == graphic;
}

} // namespace

RoomSolver::RoomSolver(Player& player, Step step) : _player(player), _step(std::move(step)) {}

void RoomSolver::sideContent(const Runequay::LevelRow& row)
{
    for (std::string_view graphic : propTaps(row)) {
        // The graphic is looked up anew for each tap, so repeated entries work even if the room
        // has replaced the object in between.
        _player.tapClass(graphic);
        _player.platform().advance(1500);
        _step("tap");
    }
    // A prop may have left a popup open, which would lie over the safe, printer or puzzle tapped
    // next.
    closeAll();
    if (Runequay::SafeRoom::holds(row))
        openSafe(row);
    if (Runequay::PrinterRoom::holds(row))
        print(row);
    if (Runequay::PuzzleRoom::holds(row))
        sidePuzzle(row);
}

void RoomSolver::openKeypad(const Runequay::LevelRow& row)
{
    _player.tapClass(row.hotspot());
    // Waits for this level's own keypad graphic, then a little longer, so that the caller finds it
    // settled.
    _player.await(fmt::format("the keypad of level {}", row.level),
                  [&] { return _player.shownOfClass(row.keypadClass()) != nullptr; });
    _player.platform().advance(800);
}

void RoomSolver::closeAll()
{
    // One popup goes per pass. The bound of four keeps a close button that stays from looping
    // forever, and with none shown nothing happens.
    for (int i = 0; i < 4 && _player.shown("closebtn"); ++i) {
        _player.tapShown("closebtn");
        _player.platform().advance(800);
    }
}

void RoomSolver::openSafe(const Runequay::LevelRow& row)
{
    const Runequay::SafeContent& safe = Runequay::SafeContent::of(row.level);
    // A room without a guide has an empty name here, for which guide() returns at once.
    guide(safe.guide, "guide");
    _player.tapClass(safe.safe);
    _player.platform().advance(1000);
    _step("safe");
    _player.dial(Runequay::SafeCode::of(row.level).code);
    _player.platform().advance(2500);
    _step("safe-open");
    if (!safe.clue.empty()) {
        // The same graphic is tapped again once the safe is open, this time to show the clue;
        // safes with no clue skip it.
        _player.tapClass(safe.safe);
        _player.platform().advance(1000);
        _step("clue");
    }
    closeAll();
}

void RoomSolver::guide(std::string_view guide, std::string_view what)
{
    if (guide.empty())
        return;
    _player.tapClass(guide);
    _player.platform().advance(1000);
    _step(what);
    closeAll();
}

void RoomSolver::print(const Runequay::LevelRow& row)
{
    const Runequay::PrinterContent& printer = Runequay::PrinterContent::of(row.level);
    guide(printer.guide, "tap");
    // Some printers have a picture puzzle, which is solved before the box is tapped.
    if (!printer.puzzle.empty()) {
        _player.tapClass(printer.puzzle);
        _player.platform().advance(1000);
        _step("tap");
        _player.solvePicture();
        _player.platform().advance(2000);
        _step("tap");
    }
    _player.tapClass(printer.box);
    _player.platform().advance(1000);
    _step("tap");
    // Without coder digits the box has wheels, set to the level's safe code; otherwise the text in
    // coder is itself the digits to press.
    if (printer.coder.empty())
        _player.dial(Runequay::SafeCode::of(row.level).code);
    else
        _player.press(printer.coder);
    _player.platform().advance(600);
    _step("tap");
    // A tap on the printer does nothing until it has printed.
    _player.await(fmt::format("the printout of level {}", row.level), [&] {
        // The condition taps by itself, so the printer is tried again on every poll until the
        // printout is the open popup. Each round takes 67 ms for the tap, 200 here and 100 in
        // await, which counts only its own 100, so the wait can last well beyond its nominal 10 s.
        _player.tapClass(printer.printer);
        _player.platform().advance(200);
        return showsPicture(printer.printout);
    });
    _player.platform().advance(1000);
    _step("tap");
    closeAll();
}

void RoomSolver::sidePuzzle(const Runequay::LevelRow& row)
{
    using Runequay::Variant;
    const Runequay::PuzzleContent& puzzle = Runequay::PuzzleContent::of(row.level);
    guide(puzzle.guide, "tap");
    _player.tapClass(puzzle.spot);
    _player.platform().advance(1000);
    _step("tap");
    switch (row.variant) {
    // A maze is only opened and closed again, and returns early because it has no solving tap
    // whose closing could be awaited.
    case Variant::Maze:
        closeAll();
        return;
    case Variant::OrderPuzzle:
        _player.order(Runequay::OrderContent::of(row.level).frames);
        break;
    case Variant::Wires:
        _player.solveWires(Runequay::WiresContent::of(row.level).pairs);
        break;
    default:
        // Every other variant is a picture puzzle, and solvePicture() tells turned pieces from
        // swapped ones by itself.
        _player.solvePicture();
        break;
    }
    // The solved puzzle must close by itself; a popup still open at the limit throws, which shows
    // that the solution was not accepted.
    _player.await(fmt::format("the solved puzzle of level {} to close", row.level),
                  [] { return com::quorvane::Ventora::PopupScreen::popup() == nullptr; });
    // Long enough for a curtain to rise.
    _player.platform().advance(3000);
    _step("tap");
}

} // namespace shots
