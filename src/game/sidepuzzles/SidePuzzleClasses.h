#pragma once
// The side-puzzle bases of the level popups, findable by name.

namespace Runequay {

void registerSidePuzzleClasses();

} // namespace Runequay
