/*
 * Builds a level room around one side puzzle, steered by two things: the row's variant, which
 * picks the kind of puzzle, and the content row, which names the graphics. A tap on the spot opens
 * the popup; the popup later calls solvedB or solvedC by name, and that hook changes the props. A
 * maze takes neither path, since its spot is a plain look item. The hooks find their props by
 * graphic, so they rely on declareItems having created them.
 */
#include "game/kinds/PuzzleRoom.h"

#include "game/kinds/KindPopups.h"
#include "game/kinds/PuzzleContent.h"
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

// Two checks guard the room: the content lookup throws for a level without a row, and holds() then
// refuses a level whose variant is of another kind.
PuzzleRoom::PuzzleRoom(const LevelRow& row) : LevelRoom(row), _puzzle(PuzzleContent::of(row.level))
{
    if (!holds(row))
        throw std::invalid_argument("Level " + std::to_string(row.level) + " has no side puzzle");
}

bool PuzzleRoom::holds(const LevelRow& row)
{
    switch (row.variant) {
    case Variant::OrderPuzzle:
    case Variant::SwapPuzzle:
    case Variant::RotationPuzzle:
    case Variant::Wires:
    case Variant::Maze:
        return true;
    default:
        return false;
    }
}

std::string_view PuzzleRoom::popupKind() const
{
    switch (row().variant) {
    case Variant::OrderPuzzle:
        return KindPopups::ORDER;
    case Variant::Maze:
        return KindPopups::MAZE;
    // The constructor has let in only five variants, so swap, rotation and wires are what is left
    // here.
    default:
        return KindPopups::PUZZLE;
    }
}

void PuzzleRoom::declareItems()
{
    declareHotspot();
    if (!_puzzle.guide.empty())
        createLookItem(&named(_puzzle.guide), &named(guidePictureOf(_puzzle.guide)));
    if (row().variant == Variant::Maze)
        createLookItem(&spot(), &KindPopups::of(row(), KindPopups::MAZE));
    else
        createUseItem(&spot()).addAction(act([this] { openB(); }));
    if (!_puzzle.curtain.empty())
        createActor(&named(_puzzle.curtain), 1);
    declareDoor();
}

void PuzzleRoom::openB() { createPopup(&KindPopups::of(row(), popupKind())); }

// The spot stops being an item and stays as a picture on frame 2, so the solved puzzle can't be
// opened again.
void PuzzleRoom::solvedB()
{
    if (row().variant != Variant::Wires)
        throw std::logic_error("Level " + std::to_string(row().level) + " has no wires to solve");
    kinds::useItem(*this, spot()).convertToActor(SOLVED);
}

void PuzzleRoom::solvedC()
{
    if (row().variant == Variant::Wires || row().variant == Variant::Maze)
        throw std::logic_error("Level " + std::to_string(row().level) + " has no order or picture puzzle");
    // Without a curtain the spot itself shows the result; with one, as on level 117, the spot is
    // removed and the curtain shows it.
    if (_puzzle.curtain.empty()) {
        kinds::useItem(*this, spot()).convertToActor(SOLVED);
        // The picture puzzles have sounded their own win; the order cabinet clicks open.
        if (row().variant == Variant::OrderPuzzle)
            QVSoundController::playSound("level6_Mushroomswitch");
        return;
    }
    // The dials go for good and the curtain rises while the room waits.
    kinds::useItem(*this, spot()).removeSelf();
    // The idle frame is set first because the animation ends on it: frame 2 plays the rise, then
    // the curtain rests on frame 3.
    kinds::actor(*this, named(_puzzle.curtain)).setIdle(UP).playAnim(SOLVED, Actor::IDLE());
    QVSoundController::playSound("curtain_f2");
}

const platform::Class& PuzzleRoom::spot() const { return named(_puzzle.spot); }

const platform::Class& PuzzleRoom::staticClass()
{
    static platform::Class c("Runequay::PuzzleRoom", &LevelRoom::staticClass());
    // The static initializer runs once, so the hooks are added on the first call only. Their names
    // must match PuzzlePopup's HOOK, which is looked up as text.
    static const bool methods = [] {
        c.addMethod("solvedB", [](platform::Object& self, std::span<const platform::Value>) {
            static_cast<PuzzleRoom&>(self).solvedB();
            return platform::Value();
        });
        c.addMethod("solvedC", [](platform::Object& self, std::span<const platform::Value>) {
            static_cast<PuzzleRoom&>(self).solvedC();
            return platform::Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

} // namespace Runequay
