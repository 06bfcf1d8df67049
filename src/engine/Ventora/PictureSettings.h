#pragma once
// The settings that the picture minigames share, fixed at construction: the picture, how it is
// cut, where the grid stands, the selection's glow, the countdown and the game's own sounds.

#include "engine/Ventora/MinigameGrid.h"
#include "platform/core/Class.h"
#include "platform/core/Ref.h"
#include "platform/display/GlowFilter.h"
#include "platform/geom/Point.h"

#include <optional>
#include <utility>

namespace com::quorvane::display {
class EngineTimer;
}

namespace com::quorvane::Ventora {

/// The default highlight of a selected piece.
inline constexpr platform::GlowFilter SELECTED_FILTER{0xFFFF00, 1, 5, 5, 4, 1, false, false};

template <class Sounds> struct PictureSettings {
    const platform::Class* puzzleGraphics;
    unsigned sliceNum;
    MinigameGrid grid;
    platform::Point loc;
    platform::GlowFilter selectedFilter;
    platform::RefPtr<display::EngineTimer> timer;
    Sounds sounds;

    /// The constructor arguments of a picture minigame, with their defaults filled in.
    static PictureSettings make(const platform::Class& puzzleGraphics, unsigned sliceNum, platform::Point sliceSize,
                                platform::Point sliceRow, std::optional<platform::Point> loc,
                                platform::RefPtr<display::EngineTimer> timer, Sounds sounds,
                                std::optional<platform::GlowFilter> selectedFilter)
    {
        return {&puzzleGraphics,
                sliceNum,
                {sliceSize, sliceRow},
                loc.value_or(platform::Point{0, 0}),
                selectedFilter.value_or(SELECTED_FILTER),
                std::move(timer),
                std::move(sounds)};
    }
};

} // namespace com::quorvane::Ventora
