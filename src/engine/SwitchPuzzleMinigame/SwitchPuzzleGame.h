#pragma once
// The swap puzzle: a picture cut into a grid of pieces that start shuffled over the grid; a
// click selects a piece and a click on another swaps the two, until every piece is home.
// Results are HelperEvents on itself.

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

namespace com::quorvane::SwitchPuzzleMinigame {

class Part;

class SwitchPuzzleGame : public Ventora::Minigame {
    PLATFORM_CLASS()
public:
    static constexpr platform::GlowFilter SELECTED_FILTER = Ventora::SELECTED_FILTER;

    struct Sounds {
        std::optional<utils::SoundKey> choose;
        std::optional<utils::SoundKey> move;
        std::optional<utils::SoundKey> win;
    };
    using Settings = Ventora::PictureSettings<Sounds>;

    SwitchPuzzleGame(const platform::Class* graphicsClass, const platform::Class& puzzleGraphics, unsigned sliceNum,
                     platform::Point sliceSize, platform::Point sliceRow, std::optional<platform::Point> loc = {},
                     platform::RefPtr<display::EngineTimer> timer = nullptr, Sounds sounds = {},
                     std::optional<platform::GlowFilter> selectedFilter = {});

    [[nodiscard]] const Settings& settings() const noexcept { return _settings; }
    /// The pieces, in grid order once started; empty once released.
    [[nodiscard]] const std::vector<platform::Ref<Part>>& parts() const noexcept { return _parts; }
    [[nodiscard]] Part* selected() const noexcept { return _selected.get(); }

    void loadSavedState(const platform::Record& data) override;

protected:
    void start();

private:
    void create(display::events::ScreenEvent& e);
    void click(platform::MouseEvent& e);
    void highlight(Part& piece);
    void unhighlight(Part& piece);
    void swap(Part& a, Part& b);
    void checkSolved();
    void over(platform::TimerEvent& e);
    void onDestroy(display::events::EngineEvent& e);
    void stopListening();
    void destroyParts();
    void dropTimer();

    Settings _settings;
    std::vector<platform::Ref<Part>> _parts;
    platform::Weak<Part> _selected;
};

} // namespace com::quorvane::SwitchPuzzleMinigame
