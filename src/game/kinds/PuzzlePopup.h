#pragma once
// A level's picture or wires puzzle: the engine's game with the paid picture hint, laid out at
// its first opening; once the game is solved the popup closes and calls the room's hook by name
// ("solvedC" after a picture, "solvedB" after the wires). Kept as left between openings.

#include "engine/SquareRotationMinigame/Part.h"
#include "engine/SquareRotationMinigame/SquareRotationGame.h"
#include "engine/SwitchPuzzleMinigame/Part.h"
#include "engine/SwitchPuzzleMinigame/SwitchPuzzleGame.h"
#include "engine/WiresMinigame/Part.h"
#include "engine/WiresMinigame/Wire.h"
#include "engine/WiresMinigame/WiresGame.h"
#include "engine/display/EngineTimer.h"

#include <string>
#include <type_traits>
#include <utility>

namespace com::quorvane::Ventora::events {
class HelperEvent;
}

namespace Runequay {

template <class Game> class PuzzlePopup : public Game {
    PLATFORM_CLASS()
public:
    static constexpr bool WIRES = std::is_same_v<Game, com::quorvane::WiresMinigame::WiresGame>;
    /// The room's hook that a solved puzzle calls.
    static constexpr std::string_view HOOK = WIRES ? "solvedB" : "solvedC";

    template <class... Args> explicit PuzzlePopup(Args&&... args);

private:
    void onCreate(com::quorvane::display::events::ScreenEvent& e);
    void onDone(com::quorvane::Ventora::events::HelperEvent& e);
    void onDestroy(com::quorvane::display::events::EngineEvent& e);
};

using SwapPopup = PuzzlePopup<com::quorvane::SwitchPuzzleMinigame::SwitchPuzzleGame>;
using RotationPopup = PuzzlePopup<com::quorvane::SquareRotationMinigame::SquareRotationGame>;
using WiresPopup = PuzzlePopup<com::quorvane::WiresMinigame::WiresGame>;

template <> const platform::Class& SwapPopup::staticClass();
template <> const platform::Class& RotationPopup::staticClass();
template <> const platform::Class& WiresPopup::staticClass();

extern template class PuzzlePopup<com::quorvane::SwitchPuzzleMinigame::SwitchPuzzleGame>;
extern template class PuzzlePopup<com::quorvane::SquareRotationMinigame::SquareRotationGame>;
extern template class PuzzlePopup<com::quorvane::WiresMinigame::WiresGame>;

} // namespace Runequay

#include "engine/Ventora/events/HelperEvent.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"

namespace Runequay {

template <class Game>
template <class... Args>
PuzzlePopup<Game>::PuzzlePopup(Args&&... args) : Game(std::forward<Args>(args)...)
{
    // The game listens first, so its pieces are built when this popup's handler runs.
    this->addEventListener(com::quorvane::display::events::EngineEvent::DESTROY, this, &PuzzlePopup::onDestroy);
    this->addEventListener(com::quorvane::display::events::ScreenEvent::CREATE, this, &PuzzlePopup::onCreate);
}

} // namespace Runequay
