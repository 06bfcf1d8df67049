#pragma once
// The in-game panels' classes, findable by name: the in-game menu and the settings panel.

namespace Runequay {

void registerPanelClasses();

} // namespace Runequay
