/*
 * Adds a life cycle to three engine games: set up on creation, wait for the win, close, then call
 * the room's hook. Each handler takes its own listener off first, so it runs once, and the win is
 * listened for only after the set-up. The member templates are defined here and instantiated at
 * the end for just the three games the header names.
 */
#include "game/kinds/PuzzlePopup.h"

#include "game/hint/SimpleHintSystem.h"

namespace Runequay {

using com::quorvane::display::events::EngineEvent;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::Ventora::events::HelperEvent;

template <class Game> void PuzzlePopup<Game>::onCreate(ScreenEvent&)
{
    this->removeEventListener(ScreenEvent::CREATE, this, &PuzzlePopup::onCreate);
    SimpleHintSystem::createHintButton(*this);
    // The wires are plugged at random by the game itself; the pictures wait to be laid out.
    if constexpr (!WIRES)
        this->start();
    this->addEventListener(HelperEvent::DONE, this, &PuzzlePopup::onDone);
}

template <class Game> void PuzzlePopup<Game>::onDone(HelperEvent&)
{
    this->removeEventListener(HelperEvent::DONE, this, &PuzzlePopup::onDone);
    this->closePopup();
    // The hook comes after the close, so that the room, not this popup, is the current screen that
    // receives it.
    this->invokeCurrentScreen(HOOK);
}

template <class Game> void PuzzlePopup<Game>::onDestroy(EngineEvent&)
{
    // A popup may be destroyed before it is solved, so the creation and win listeners are taken
    // off here as well.
    this->removeEventListener(EngineEvent::DESTROY, this, &PuzzlePopup::onDestroy);
    this->removeEventListener(ScreenEvent::CREATE, this, &PuzzlePopup::onCreate);
    this->removeEventListener(HelperEvent::DONE, this, &PuzzlePopup::onDone);
    SimpleHintSystem::removeHintButton(*this);
}

// Each instantiation needs a class name of its own, hence one specialization per game, with that
// game's class as the base.
template <> const platform::Class& SwapPopup::staticClass()
{
    static const platform::Class c("Runequay::SwapPopup",
                                   &com::quorvane::SwitchPuzzleMinigame::SwitchPuzzleGame::staticClass());
    return c;
}

template <> const platform::Class& RotationPopup::staticClass()
{
    static const platform::Class c("Runequay::RotationPopup",
                                   &com::quorvane::SquareRotationMinigame::SquareRotationGame::staticClass());
    return c;
}

template <> const platform::Class& WiresPopup::staticClass()
{
    static const platform::Class c("Runequay::WiresPopup", &com::quorvane::WiresMinigame::WiresGame::staticClass());
    return c;
}

template class PuzzlePopup<com::quorvane::SwitchPuzzleMinigame::SwitchPuzzleGame>;
template class PuzzlePopup<com::quorvane::SquareRotationMinigame::SquareRotationGame>;
template class PuzzlePopup<com::quorvane::WiresMinigame::WiresGame>;

} // namespace Runequay
