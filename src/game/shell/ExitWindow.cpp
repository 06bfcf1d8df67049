/*
 * Ties ExitWindow to its FullWidthWindow base in the platform's class system.
 */
#include "game/shell/ExitWindow.h"

namespace Runequay {

PLATFORM_DEFINE_CLASS(ExitWindow, "Runequay::ExitWindow", FullWidthWindow::staticClass())

} // namespace Runequay
