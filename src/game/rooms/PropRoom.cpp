/*
 * Adds one clickable prop to a level room, with behaviour chosen by the row's variant and names
 * taken from PropContent. declareProp() creates the item and gives it its first action; props with
 * several clicks then add the action for the next click from within the current one. The click
 * number travels in those closures, so the room keeps no counter.
 */
#include "game/rooms/PropRoom.h"

#include "game/registry/LevelRow.h"
#include "game/rooms/PropContent.h"

#include "engine/Ventora/UseItem.h"
#include "engine/display/Actor.h"
#include "engine/utils/QVSoundController.h"
#include "platform/core/Loop.h"

#include <stdexcept>

namespace Runequay {

using com::quorvane::display::Actor;
using com::quorvane::utils::QVSoundController;
using com::quorvane::Ventora::UseItem;

namespace {

/// An action that runs a member of the room.
template <class F> UseItem::Function act(F f)
{
    // Copies the callable into the closure, drops the click's arguments and returns an empty value
    // to fit the item's function type.
    return [f](std::span<const platform::Value>) {
        f();
        return platform::Value();
    };
}

const platform::Class& named(std::string_view name) { return platform::ClassRegistry::global().get(name); }

} // namespace

// The content lookup runs before the variant check, so a level without a props row fails there
// first.
PropRoom::PropRoom(const LevelRow& row) : LevelRoom(row), _props(PropContent::of(row.level))
{
    if (!hasProps(row))
        throw std::invalid_argument("Level " + std::to_string(row.level) + " has no prop of its kind");
}

bool PropRoom::hasProps(const LevelRow& row)
{
    // Must list the same variants as declareProp(), whose default case adds nothing and reports
    // nothing.
    switch (row.variant) {
    case Variant::Switch:
    case Variant::SwitchAnimated:
    case Variant::Lever:
    case Variant::FourClick:
    case Variant::RedButton:
    case Variant::Mailbox:
    case Variant::PictureHotspot:
        return true;
    default:
        return false;
    }
}

void PropRoom::declareItems()
{
    // Declaration order is depth order, lowest first, and the door stays on top either way.
    if (_props.belowHotspot) {
        declareProp();
        declareHotspot();
    } else {
        declareHotspot();
        declareProp();
    }
    declareDoor();
}

void PropRoom::declareProp()
{
    switch (row().variant) {
    case Variant::Switch:
        createUseItem(&prop()).addAction(act([this] { flip(); }));
        break;
    case Variant::SwitchAnimated:
        createUseItem(&prop()).addAction(act([this] { flipAnimated(); }));
        break;
    case Variant::Lever:
        createUseItem(&prop()).addAction(act([this] { pullLever(); }));
        createActor(&second(), 1);
        break;
    case Variant::FourClick:
        createUseItem(&prop(), true).addAction(act([this] { clickFourTimes(1); }));
        break;
    case Variant::RedButton:
        createUseItem(&prop(), true).addAction(act([this] { pressRedButton(1); }));
        createActor(&second(), 1);
        break;
    case Variant::Mailbox:
        createUseItem(&prop(), true).addAction(act([this] { openMailbox(); }));
        break;
    case Variant::PictureHotspot:
        createLookItem(&prop(), &second());
        break;
    default:
        break;
    }
}

void PropRoom::flip()
{
    // The cast to a reference throws std::bad_cast if the item under this class is not a UseItem.
    dynamic_cast<UseItem&>(*getItem(&prop())).convertToActor(2);
    playSound(1);
}

void PropRoom::flipAnimated()
{
    dynamic_cast<UseItem&>(*getItem(&prop())).convertToActor(3);
    getActor(&prop())->playAnim(2, Actor::IDLE());
    playSound(1);
}

void PropRoom::pullLever()
{
    dynamic_cast<UseItem&>(*getItem(&prop())).convertToActor(2);
    // The idle state is set to 3 before the pull is played, so it is in place when the animation
    // hands over to idle.
    getActor(&second())->setIdle(3).playAnim(2, Actor::IDLE());
    playSound(1);
}

// Clicks 1 to 3 play animations 2 to 4 and add the action for the next click; click 4 turns the
// item into an actor at 5. Each click plays the sound of its own number.
void PropRoom::clickFourTimes(int click)
{
    auto& item = dynamic_cast<UseItem&>(*getItem(&prop()));
    if (click == 4) {
        item.convertToActor(5);
    } else {
        item.addAction(act([this, click] { clickFourTimes(click + 1); }));
        getActor(&prop())->playAnim(click + 1);
    }
    playSound(click);
}

void PropRoom::pressRedButton(int click)
{
    // Each press lights the button for a moment of its own, even over an earlier one.
    Actor& button = *getActor(&prop());
    button.playAnim(2);
    // Holds the button weakly, as it may be gone before the blink ends.
    platform::Loop::current().schedule(BLINK_MS, this, [weak = platform::Weak<Actor>(&button)] {
        if (Actor* b = weak.get())
            b->playAnim(1);
    });
    playSound(1);
    auto& item = dynamic_cast<UseItem&>(*getItem(&prop()));
    // The fourth press adds the dummy action, so the second actor stops at animation 5 after
    // passing through 2, 3 and 4.
    if (click < 4)
        item.addAction(act([this, click] { pressRedButton(click + 1); }));
    else
        item.addAction(UseItem::DUMMY());
    getActor(&second())->playAnim(click + 1);
}

void PropRoom::openMailbox()
{
    // The first click just opens the mailbox; from the next one on, a click shows the picture
    // popup without a sound.
    dynamic_cast<UseItem&>(*getItem(&prop())).addAction(act([this] { createPopup(&second()); }));
    getActor(&prop())->playAnim(2);
    playSound(1);
}

void PropRoom::playSound(int click) const
{
    // Clicks count from 1 and must stay within 1 to 4, as the index is unchecked.
    std::string_view id = _props.sounds[static_cast<std::size_t>(click - 1)];
    if (!id.empty())
        QVSoundController::playSound(id);
}

const platform::Class& PropRoom::prop() const { return named(_props.prop); }

const platform::Class& PropRoom::second() const { return named(_props.second); }

const platform::Class& PropRoom::staticClass()
{
    static const platform::Class c("Runequay::PropRoom", &LevelRoom::staticClass());
    return c;
}

} // namespace Runequay
