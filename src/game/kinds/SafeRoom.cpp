/*
 * Runs a room with a number safe: a tap on the safe opens its popup, which calls solvedB by name
 * after the right code. What follows depends on the variant. A safe with a clue stays an item and
 * gets a new action that opens the clue picture; any other safe turns into a still picture, and
 * the room's prop may react. Graphics come from the level's SafeContent row.
 */
#include "game/kinds/SafeRoom.h"

#include "game/kinds/KindPopups.h"
#include "game/kinds/RoomActions.h"
#include "game/kinds/SafeContent.h"
#include "game/registry/LevelRow.h"

#include "engine/Ventora/UseItem.h"
#include "engine/display/Actor.h"

#include <stdexcept>

namespace Runequay {

using com::quorvane::display::Actor;
using kinds::act;
using kinds::named;

// The row is looked up before the variant is checked, so a level without a row throws from the
// lookup.
SafeRoom::SafeRoom(const LevelRow& row) : LevelRoom(row), _safe(SafeContent::of(row.level))
{
    if (!holds(row))
        throw std::invalid_argument("Level " + std::to_string(row.level) + " has no number safe");
}

bool SafeRoom::holds(const LevelRow& row)
{
    return row.variant == Variant::NumberSafe || row.variant == Variant::SafeWithClue;
}

bool SafeRoom::showsClue() const { return row().variant == Variant::SafeWithClue; }

void SafeRoom::declareItems()
{
    declareHotspot();
    // guidePicture() throws on an empty guide, so it is asked for only when there is one.
    if (!_safe.guide.empty())
        createLookItem(&named(_safe.guide), &named(_safe.guidePicture()));
    // The safe of a safe-clue room stays an item, so it enters the actors too, to play its frames.
    createUseItem(&safe(), showsClue()).addAction(act([this] { openB(); }));
    if (!_safe.prop.empty()) {
        Actor& prop = createActor(&named(_safe.prop), 1);
        if (_safe.reaction == SafeContent::Prop::AnimatesClickThrough)
            prop.setMouseEnabled(false);
    }
    declareDoor();
}

void SafeRoom::openB() { createPopup(&KindPopups::of(row(), KindPopups::SAFE)); }

void SafeRoom::openC() { createPopup(&named(_safe.clue)); }

void SafeRoom::solvedB()
{
    if (showsClue()) {
        // The item must survive here, as the clue opens from it on later taps; frame 2 shows the
        // safe open.
        kinds::useItem(*this, safe()).addAction(act([this] { openC(); })).playAnim(OPEN);
        return;
    }
    // Once converted, the safe is no longer a use item, so it can't bring up the popup again.
    kinds::useItem(*this, safe()).convertToActor(OPEN);
    switch (_safe.reaction) {
    case SafeContent::Prop::Animates:
    case SafeContent::Prop::AnimatesClickThrough:
        // Frame 2 plays through and gives way to the idle frame, 3, which must therefore be set
        // beforehand.
        kinds::actor(*this, named(_safe.prop)).setIdle(OPENED).playAnim(OPEN, Actor::IDLE());
        break;
    case SafeContent::Prop::Shows:
        kinds::actor(*this, named(_safe.prop)).playAnim(OPEN);
        break;
    case SafeContent::Prop::None:
        break;
    }
}

const platform::Class& SafeRoom::safe() const { return named(_safe.safe); }

const platform::Class& SafeRoom::staticClass()
{
    static platform::Class c("Runequay::SafeRoom", &LevelRoom::staticClass());
    static const bool methods = [] {
        // The popup knows the room only by the hook's name, so renaming "solvedB" here would cut
        // the link.
        c.addMethod("solvedB", [](platform::Object& self, std::span<const platform::Value>) {
            static_cast<SafeRoom&>(self).solvedB();
            return platform::Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

} // namespace Runequay
