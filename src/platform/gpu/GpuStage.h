#pragma once
// The GPU layer: a rendering context on the application's stage with its own tree of
// textured objects, drawn beneath the display tree. The context becomes ready on a later
// turn of the loop; the stage then sends "context3DCreate", and the first time its root,
// made then, gets "addedToStage".
//
// Each frame the owner calls `advanceFrame`, and draws when `needsRedraw` says so. A still
// layer wants no frames, so the loop may sleep.

#include "platform/core/EventDispatcher.h"
#include "platform/core/Loop.h"
#include "platform/gpu/AnimationClock.h"
#include "platform/gpu/GpuContainer.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/ParticleSystem.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class GpuStage : public EventDispatcher {
public:
    using RootFactory = std::function<Ref<GpuContainer>()>;

    /// A stage of that size in stage units; the viewport starts as the same rectangle.
    GpuStage(Loop& loop, double width, double height);
    ~GpuStage() override;

    /// Creates the rendering context, ready on a later turn. The first time, the root is made
    /// then by `makeRoot` (a plain container when empty); it stays for the stage's life.
    void start(RootFactory makeRoot = {});
    /// Releases the context: nothing is drawn or moved until a later `start` makes a new one,
    /// which sends "context3DCreate" again. The tree is kept.
    void stop();
    /// While paused nothing moves and the layer wants no frames; it can still be drawn.
    void pause();
    void resume();
    [[nodiscard]] bool paused() const noexcept { return _paused; }
    /// Whether the context exists, so that the layer draws.
    [[nodiscard]] bool ready() const noexcept { return _context; }
    /// The root of the layer's tree; null until the first context was ready.
    [[nodiscard]] GpuContainer* root() const noexcept { return _root.get(); }

    /// Where the stage lies on the canvas, in canvas pixels before the draw's scale.
    [[nodiscard]] const Rectangle& viewport() const noexcept { return _viewport; }
    void setViewport(const Rectangle& r);
    [[nodiscard]] double stageWidth() const noexcept { return _width; }
    [[nodiscard]] double stageHeight() const noexcept { return _height; }
    void setStageSize(double width, double height);

    /// A picture drawn at the stage's origin beneath everything else; null for none.
    [[nodiscard]] GpuTexture* background() const noexcept { return _background.get(); }
    void setBackground(RefPtr<GpuTexture> texture);

    /// Makes a particle system under an id, on top of the root and on the clock, at `position`,
    /// emitting without end. Throws std::logic_error before the first context and
    /// std::invalid_argument for an id that names a system already.
    ParticleSystem& createParticleSystem(const std::string& id, ParticleConfig config, Ref<GpuTexture> texture,
                                         Random& random, Point position = {});
    /// The system of that id, or null.
    [[nodiscard]] ParticleSystem* particleSystem(std::string_view id) const;
    /// No new particles; those alive run out. An unknown id does nothing.
    void stopEmitter(std::string_view id);
    /// Stops the system, drops its particles, takes it off the clock and the tree and forgets
    /// its id. An unknown id does nothing.
    void removeParticleSystem(std::string_view id);

    /// The clock that particle systems and other animations run on.
    [[nodiscard]] AnimationClock& clock() noexcept { return _clock; }
    /// One frame: the clock moves on by a sixtieth of a second, unless paused or without a context.
    void advanceFrame();
    [[nodiscard]] bool wantsFrames() const;
    /// Whether the picture changed since the last `draw`.
    [[nodiscard]] bool needsRedraw() const;
    /// Draws the background and the tree, bottom first, over what the canvas holds;
    /// `scale` maps canvas pixels before scaling to the canvas's own.
    void draw(Canvas& canvas, double scale = 1);
    /// Whether `draw` would paint every pixel of the canvas opaquely with its bottom picture (the
    /// background, or the root's bottom image), so that what lies beneath need not be drawn.
    [[nodiscard]] bool coversOpaquely(const Canvas& canvas, double scale = 1) const;

private:
    friend class GpuObject;
    void becomeReady();
    void markChanged();
    [[nodiscard]] Matrix stageToCanvas(double scale) const;

    Loop& _loop;
    double _width;
    double _height;
    Rectangle _viewport;
    bool _context = false;
    bool _paused = false;
    Loop::TimerId _pending = 0; // the context being made
    bool _changed = true;
    RootFactory _makeRoot;
    RefPtr<GpuContainer> _root;
    RefPtr<GpuTexture> _background;
    uint64_t _drawnBackground = 0;
    AnimationClock _clock;
    std::map<std::string, Ref<ParticleSystem>, std::less<>> _particles;
};

} // namespace platform
