#pragma once
// Asks before leaving a game for the main menu; the Back key opens it.

#include "game/shell/FullWidthWindow.h"

namespace Runequay {

class QuitWindow : public FullWidthWindow {
    PLATFORM_CLASS()
public:
    QuitWindow() : FullWidthWindow("beforequit") {}
};

} // namespace Runequay
