#pragma once
// Makes the rotation puzzle's classes findable by name.

namespace com::quorvane::SquareRotationMinigame {

void registerSquareRotationMinigameClasses();

} // namespace com::quorvane::SquareRotationMinigame
