/*
 * Walks the player through a chain of steps, in which one handler prepares the tap that leads to
 * the next. create and stepA to stepC bring on the cover, the button and the keypad hotspot in
 * turn; the keypad then calls solvedA, whose win leads to onComplete and, by one more tap on the
 * cover, to stepD and the next level. A single cover item serves throughout, hidden and shown
 * again with a new action.
 */
#include "game/tutorial/TutorialRoom.h"

#include "game/registry/ENUM.h"
#include "game/registry/LevelTable.h"
#include "game/tutorial/TutorialKeypad.h"

#include "engine/Ventora/LookItem.h"
#include "engine/Ventora/UseItem.h"
#include "engine/display/Actor.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/utils/QVSoundController.h"
#include "platform/core/Loop.h"

namespace Runequay {

using com::quorvane::display::Actor;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::utils::QVSoundController;
using com::quorvane::Ventora::UseItem;

namespace {

constexpr std::string_view ROOM = "TutorialRoom";
constexpr std::string_view BUBBLE = "Tutorialbbl_GD";
constexpr std::string_view COVER = "Tutorialcover_GD";
constexpr std::string_view GREEN_BUTTON = "Tugrnbtn_GD";
constexpr std::string_view HOTSPOT = "Keypadhit_GD";
constexpr int PRESSED = 2;
constexpr double PRESSED_SHOWS_MS = 450;

const platform::Class& named(std::string_view name) { return platform::ClassRegistry::global().get(name); }
const platform::Class& doorGraphic() { return named(LevelTable::row(0).door); }
Actor& bubble(const TutorialRoom& room) { return *room.getActor(&named(BUBBLE)); }

} // namespace

TutorialRoom::TutorialRoom() : InteractiveScreenGpu(&named("TutorialRoom_GD"), 1, ROOM)
{
    addEventListener(ScreenEvent::CREATE, this, &TutorialRoom::create);
}

void TutorialRoom::create(platform::Event&)
{
    // Creation is handled once, so the door, bubble and cover are not made twice.
    removeEventListener(ScreenEvent::CREATE, this, &TutorialRoom::create);
    createActor(&doorGraphic(), 1);
    createActor(&named(BUBBLE), WELCOME);
    onTap(createUseItem(&named(COVER)), &TutorialRoom::stepA);
}

UseItem& TutorialRoom::cover() const { return *getUseItem(&named(COVER)); }

void TutorialRoom::onTap(UseItem& item, Step step)
{
    // The item lives in this room; the weak link keeps a stored action from outliving it.
    platform::Weak<TutorialRoom> self(this);
    item.addAction([self, step](std::span<const platform::Value>) {
        if (TutorialRoom* room = self.get())
            (room->*step)();
        return platform::Value();
    });
}

// The enum value is the number played: TYPE_WORD, for example, plays 4.
void TutorialRoom::say(Message message) { bubble(*this).playAnim(static_cast<int>(message)); }

void TutorialRoom::stepA()
{
    cover().setVisible(false);
    say(PRESS_BUTTON);
    onTap(createUseItem(&named(GREEN_BUTTON)), &TutorialRoom::stepB);
    QVSoundController::playSound("bubblepop");
}

void TutorialRoom::stepB()
{
    getUseItem(&named(GREEN_BUTTON))->convertToActor(PRESSED);
    say(COVER_AGAIN);
    QVSoundController::playSound("level65_Greenbtn_f1234");
    // The pressed button shows a moment before the cover comes back over it.
    platform::Loop::current().schedule(PRESSED_SHOWS_MS, this, [this] {
        // The new action takes the place of stepA before the cover shows again. bumpDepth is
        // needed because the green button was created after the cover.
        onTap(cover(), &TutorialRoom::stepC);
        cover().setVisible(true);
        bumpDepth(cover());
    });
}

void TutorialRoom::stepC()
{
    cover().setVisible(false);
    say(TYPE_WORD);
    // The keypad's class is looked up right here, so the registry must hold "TutorialKeypad" by
    // now.
    createLookItem(&named(HOTSPOT), &named("TutorialKeypad"));
    QVSoundController::playSound("bubblepop");
}

void TutorialRoom::solvedA()
{
    // Looked up rather than assumed, as the hotspot may already be gone. Once it is removed, the
    // solved keypad cannot be opened from it again.
    if (com::quorvane::Ventora::Item* hotspot = getItem(&named(HOTSPOT)))
        hotspot->removeSelf();
    say(SOLVED);
    // Listening starts before win, so a "complete" sent during that very call is not missed.
    addEventListener("complete", this, &TutorialRoom::onComplete);
    ENUM::win(*this, doorGraphic());
}

void TutorialRoom::onComplete(platform::Event&)
{
    removeEventListener("complete", this, &TutorialRoom::onComplete);
    say(GO_ON);
    bubble(*this).setVisible(true);
    onTap(cover(), &TutorialRoom::stepD);
    cover().setVisible(true);
    ENUM::preloadNextLevel(nullptr);
}

void TutorialRoom::stepD()
{
    // The room goes with the level it leaves; a second tap in the same turn must not skip level 1.
    cover().removeAction();
    QVSoundController::playSound("bubblepop");
    ENUM::nextLevel();
}

const platform::Class& TutorialRoom::staticClass()
{
    static platform::Class c("Runequay::tutorial::TutorialRoom", &InteractiveScreenGpu::staticClass(),
                             platform::factoryFor<TutorialRoom>());
    // The initialiser of a function-level static runs once, at the first call, so solvedA is added
    // a single time. The keypad's call by name depends on this entry, and the cast relies on the
    // object being a TutorialRoom.
    static const bool methods = [] {
        c.addMethod("solvedA", [](platform::Object& self, std::span<const platform::Value>) {
            static_cast<TutorialRoom&>(self).solvedA();
            return platform::Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

} // namespace Runequay
