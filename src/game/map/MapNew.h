#pragma once
// The progress map, shown between two rooms when the player reaches a map stop. On the GPU layer
// it shows its background and, on the left, the strip of the road through the game's settings;
// on the display list the picture of the stop on the right and the two controls that close it.
// Each showing animates the advance from the previous stop to the new one; then the strip can be
// dragged, and either control leaves the map, which says so with "screen_unloaded" on itself.

#include "game/map/MapStrip.h"

#include "engine/Ventora/InteractiveScreen.h"
#include "platform/core/Loop.h"
#include "platform/core/Ref.h"
#include "platform/display/Bitmap.h"
#include "platform/geom/Point.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class MouseEvent;
}

namespace Runequay {

class MapNew : public com::quorvane::Ventora::InteractiveScreen {
    PLATFORM_CLASS()
public:
    static constexpr int DISSOLVE_DELAY = 25;
    static constexpr int DISSOLVE_CYCLES = 15;
    static constexpr double ROLLER_X = 121.6;
    static constexpr double SCROLL_NUM = 152.43;
    static constexpr int SCROLL_INTERVAL = 10;
    static constexpr double SLIDES_Y = 759.5;
    static constexpr double DRAG_TOP_LIMIT = -10;
    static constexpr platform::Point PERLIN_CUTS{4, 10};
    static constexpr platform::Point ZERO_POINT{0, 0};

    static constexpr platform::Point DESIGN_SIZE{1280, 960};
    static constexpr double MARKER_X = 158.5;
    static constexpr double SIDE_X = 650;
    static constexpr double HIDDEN_X = 294.9;
    static constexpr double HIDDEN_Y = 370.95;
    static constexpr double QUESTION_Y = 458.73;
    /// How far above the stop after next the wave ends.
    static constexpr double WAVE_MARGIN = 60;
    static constexpr int FADE_INTERVAL = 25;
    static constexpr double FADE_STEP = 0.05;
    static constexpr double SCROLL_STEP = 10;
    static constexpr int MARKER_LINGER = 25;
    static constexpr int REVEAL_MS = 1600;

    enum class Phase { Idle, GreenFade, Scroll, YellowFade, Reveal, Ready, Left };

    MapNew();

    /// The action of both controls: the map leaves and the registry enters the room.
    void dismissMap();

    [[nodiscard]] Phase phase() const noexcept { return _phase; }
    /// The stop index of the showing, or -1 before the first.
    [[nodiscard]] int stopIndex() const noexcept { return _stop; }
    [[nodiscard]] unsigned bitmapSizeLimit() const noexcept { return _bitmapSizeLimit; }
    [[nodiscard]] const MapStrip* strip() const noexcept { return _strip.get(); }
    [[nodiscard]] platform::Bitmap* sidePicture() const noexcept { return _bgBitmap.get(); }
    [[nodiscard]] const platform::Bitmap* backgroundPicture() const noexcept { return _backbg.get(); }

    void destroy(bool dontDispatch = false) override;
    /// The map's state is the strip's picture; the game itself never keeps it.
    [[nodiscard]] platform::Record getSavedState() const override;
    void loadSavedState(const platform::Record& data) override;

private:
    using Step = void (MapNew::*)();

    void create(platform::Event& e);
    void onLoad(platform::Event& e);
    void onUnload(platform::Event& e);
    void onGpuResize(platform::Event& e);
    void onFrame(platform::Event& e);
    void onPress(platform::MouseEvent& e);
    void onMove(platform::MouseEvent& e);
    void onRelease(platform::MouseEvent& e);

    /// The pieces drawn at the view's scale: the markers and question mark, and the strip.
    void drawMarkers();
    void drawStrip();
    [[nodiscard]] bool waves() const;
    [[nodiscard]] const MapGeometry& geometry() const { return _strip->geometry(); }
    void showStopPicture();
    void dissolve(int step, int seed);
    void endDissolve();

    void startGreen();
    void fadeGreen();
    void startScroll();
    void scroll();
    void cap();
    void startYellow();
    void fadeYellow();
    void reveal(int hidden);
    void finishedAnim();
    /// Straight to what the showing ends with, at the current scale.
    void relayout();

    platform::Ref<platform::Bitmap> fadingMarker(const platform::BitmapData& marker, double designY);
    void dropMarker(platform::RefPtr<platform::Bitmap>& marker, bool later);
    void every(double ms, Step step);
    void scheduleTick();
    void stopTimer();
    void after(double ms, std::function<void()> task);
    /// Stops every running step and takes away what the animation shows for the while.
    void stopAnimation();
    /// Leaves nothing of the showing behind: timers, listeners, GPU images, fading pieces.
    void leave();

    unsigned _bitmapSizeLimit = 0;
    Phase _phase = Phase::Idle;
    int _stop = -1;
    platform::RefPtr<platform::Bitmap> _backbg;
    platform::RefPtr<platform::Bitmap> _bgBitmap;
    platform::RefPtr<platform::BitmapData> _nextPicture;
    std::unique_ptr<MapStrip> _strip;
    platform::RefPtr<platform::BitmapData> _greenslideBitmapData, _yellowslideBitmapData, _hiddenBitmapData;
    platform::RefPtr<platform::Bitmap> _greenMarker, _yellowMarker, _question;
    platform::RefPtr<com::quorvane::Ventora::UseItem> _goButton, _continueMarker;
    platform::Loop::TimerId _timer = 0;
    double _intervalMs = 0;
    Step _intervalStep = nullptr;
    std::vector<platform::Loop::TimerId> _pending;
    std::optional<double> _drag;
    double _scrollTarget = 0;
    bool _dragging = false;
    bool _revealing = false;
    /// Between a showing's start and the map's leaving.
    bool _shown = false;
};

} // namespace Runequay
