#pragma once
// The shop, level select, more-games and final screens, findable by name: the HUD and the
// registry open them by class name.

namespace Runequay {

void registerScreenClasses();

} // namespace Runequay
