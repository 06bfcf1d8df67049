#pragma once
// Switching a panel's buttons on and off while it waits for an answer.

#include "platform/display/Sprite.h"

namespace Runequay::panels {

inline void takeTouches(platform::DisplayObject& button, bool on)
{
    if (auto* touchable = dynamic_cast<platform::InteractiveObject*>(&button))
        touchable->setMouseEnabled(on);
    // A part that is not one button as a whole holds buttons of its own, which are hit by themselves.
    if (auto* sprite = dynamic_cast<platform::Sprite*>(&button); sprite && !sprite->buttonMode())
        sprite->setMouseChildren(on);
}

} // namespace Runequay::panels
