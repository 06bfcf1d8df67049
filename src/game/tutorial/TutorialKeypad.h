#pragma once
// The tutorial's keypad: the word of level 0 on eight buttons, its seven letters and one that is
// not in it.

#include "game/keypad/Keypad.h"

namespace Runequay {

class TutorialKeypad : public Keypad {
    PLATFORM_CLASS()
public:
    TutorialKeypad();
};

} // namespace Runequay
