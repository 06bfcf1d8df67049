#pragma once
// The HUD's classes, findable by name: the level HUD and the level-solved popup. Also gives the
// keypads their way to the HUD's level text.

namespace Runequay {

void registerHudClasses();

} // namespace Runequay
