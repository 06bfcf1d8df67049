#pragma once
// One piece of the swap puzzle: its picture at its own origin, the place in the picture it
// belongs to, and the grid place it occupies now.

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

namespace com::quorvane::SwitchPuzzleMinigame {

class Part : public platform::Sprite {
    PLATFORM_CLASS()
public:
    Part(platform::Ref<platform::BitmapData> graphics, unsigned solvedIndex);

    [[nodiscard]] unsigned solvedIndex() const noexcept { return _solvedIndex; }
    [[nodiscard]] unsigned currentIndex() const noexcept { return _currentIndex; }
    void setCurrentIndex(unsigned index) noexcept { _currentIndex = index; }

private:
    unsigned _solvedIndex;
    unsigned _currentIndex = 0;
};

} // namespace com::quorvane::SwitchPuzzleMinigame
