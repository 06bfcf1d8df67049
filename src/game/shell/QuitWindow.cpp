/*
 * Defines the runtime class of QuitWindow, with FullWidthWindow as its parent.
 */
#include "game/shell/QuitWindow.h"

namespace Runequay {

PLATFORM_DEFINE_CLASS(QuitWindow, "Runequay::QuitWindow", FullWidthWindow::staticClass())

} // namespace Runequay
