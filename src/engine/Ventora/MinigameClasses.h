#pragma once
// Makes the minigame base findable by name.

namespace com::quorvane::Ventora {

void registerMinigameClasses();

} // namespace com::quorvane::Ventora
