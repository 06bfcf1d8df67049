#pragma once
// Makes the swap puzzle's classes findable by name.

namespace com::quorvane::SwitchPuzzleMinigame {

void registerSwitchPuzzleMinigameClasses();

} // namespace com::quorvane::SwitchPuzzleMinigame
