#pragma once
// One piece of the rotation puzzle: its picture centred on the sprite's origin, so that a turn
// of the sprite turns the piece about its centre.

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

namespace com::quorvane::SquareRotationMinigame {

class Part : public platform::Sprite {
    PLATFORM_CLASS()
public:
    explicit Part(platform::Ref<platform::BitmapData> graphics);

    /// Quarter turns clockwise, 0 to 3; 0 is upright.
    [[nodiscard]] unsigned turn() const noexcept { return _turn; }
    void setTurn(unsigned quarters);

private:
    unsigned _turn = 0;
};

} // namespace com::quorvane::SquareRotationMinigame
