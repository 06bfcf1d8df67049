#pragma once
// The shell's classes, findable by name: the language table, the windows, the menu and the
// application. Listed here, since a static library drops classes that register themselves.

namespace Runequay {

void registerShellClasses();

} // namespace Runequay
