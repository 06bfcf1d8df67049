#pragma once
// Asks before leaving the application from the main menu; the Back key opens it.

#include "game/shell/FullWidthWindow.h"

namespace Runequay {

class ExitWindow : public FullWidthWindow {
    PLATFORM_CLASS()
public:
    ExitWindow() : FullWidthWindow("beforeexit") {}
};

} // namespace Runequay
