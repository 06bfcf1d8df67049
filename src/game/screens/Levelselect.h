#pragma once
// The game's level select: twelve levels a page, three rows of four.

#include "game/screens/LevelselectBase.h"

namespace Runequay {

class Levelselect : public LevelselectBase {
    PLATFORM_CLASS()
public:
    Levelselect();
};

} // namespace Runequay
