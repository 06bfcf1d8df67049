#pragma once
// Makes the wires game's classes findable by name.

namespace com::quorvane::WiresMinigame {

void registerWiresMinigameClasses();

} // namespace com::quorvane::WiresMinigame
