#pragma once
// A transparent canvas as large as the stage, above everything, on which objects crumble
// into falling pixels or assemble from flying ones. One canvas at a time, reached through statics.

#include "engine/particles/ParticleSystem.h"
#include "platform/display/Bitmap.h"
#include "platform/geom/Point.h"

#include <functional>

namespace platform {
class DisplayObject;
class Stage;
} // namespace platform

namespace com::quorvane::particles {

class Pixelator : public platform::Bitmap {
public:
    /// One particle for every third pixel of an object.
    static constexpr unsigned PIXELS_PER_PARTICLE = 3;

    /// A canvas of that size, which holds its pixels only while particles fly.
    Pixelator(int width, int height);

    /// A new canvas of the stage's size, attached on the next turn.
    static void init(platform::Stage& stage);
    static void initialize(platform::Stage& stage);
    static void show();
    static void hide();
    static void pause();
    static void resume();
    /// Hides the object and lets its pixels fall. The object must have a parent.
    static void ruin(platform::DisplayObject& obj);
    /// Fades the object in to half opacity while its pixels fly to their places.
    static void build(platform::DisplayObject& obj);
    static void clearCanvas();
    static void destroy();
    /// The canvas, or null before `init` and after `destroy`.
    [[nodiscard]] static Pixelator* current();

    /// The canvas's own drawing, stopped and restarted.
    void pauseDrawing();
    void resumeDrawing();
    void pushParticles(const platform::BitmapData& bmd, platform::Point loc, platform::Point size, unsigned life,
                       bool build, std::function<void()> finishFunc = {});

    [[nodiscard]] ParticleSystem& particleSystem() noexcept { return *_particleSystem; }

private:
    void onFrame(platform::Event& e);
    /// The canvas's picture, made when particles start: a whole stage of pixels held through a
    /// game in which nothing flies would be wasted.
    platform::BitmapData& canvas();
    void gpuLayerReady(platform::Event& e);
    void fade(platform::DisplayObject& obj);

    platform::Ref<ParticleSystem> _particleSystem;
    int _width;
    int _height;
    int _nextTag = 1; // tells the canvas's one-off listeners apart
    /// Not paused; the canvas listens for frames only while it has pixels in flight.
    bool _drawing = true;
};

} // namespace com::quorvane::particles
