#pragma once
// The rotation puzzle: a picture cut into a grid of square pieces that stay in place but start
// turned by random quarter turns; each click turns a piece a quarter clockwise, and the puzzle
// is solved when every piece is upright. Results are HelperEvents on itself.

#include "engine/Ventora/Minigame.h"
#include "engine/Ventora/PictureSettings.h"
#include "engine/utils/SoundKey.h"
#include "platform/core/Ref.h"
#include "platform/core/TimerEvent.h"
#include "platform/display/GlowFilter.h"
#include "platform/geom/Point.h"

#include <optional>
#include <vector>

namespace platform {
class MouseEvent;
} // namespace platform

namespace com::quorvane::display {
class EngineTimer;
} // namespace com::quorvane::display

namespace com::quorvane::SquareRotationMinigame {

class Part;

class SquareRotationGame : public Ventora::Minigame {
    PLATFORM_CLASS()
public:
    /// Kept for the settings' sake: nothing is selected here, so it never shows.
    static constexpr platform::GlowFilter SELECTED_FILTER = Ventora::SELECTED_FILTER;

    struct Sounds {
        std::optional<utils::SoundKey> rotate;
        std::optional<utils::SoundKey> win;
    };
    using Settings = Ventora::PictureSettings<Sounds>;

    SquareRotationGame(const platform::Class* graphicsClass, const platform::Class& puzzleGraphics, unsigned sliceNum,
                       platform::Point sliceSize, platform::Point sliceRow, std::optional<platform::Point> loc = {},
                       platform::RefPtr<display::EngineTimer> timer = nullptr, Sounds sounds = {},
                       std::optional<platform::GlowFilter> selectedFilter = {});

    [[nodiscard]] const Settings& settings() const noexcept { return _settings; }
    /// The pieces in picture order; empty once released.
    [[nodiscard]] const std::vector<platform::Ref<Part>>& parts() const noexcept { return _parts; }

protected:
    void start();

private:
    void create(display::events::ScreenEvent& e);
    void click(platform::MouseEvent& e);
    void checkSolved();
    void over(platform::TimerEvent& e);
    void onDestroy(display::events::EngineEvent& e);
    void destroyParts();
    void dropTimer();

    Settings _settings;
    std::vector<platform::Ref<Part>> _parts;
};

} // namespace com::quorvane::SquareRotationMinigame
