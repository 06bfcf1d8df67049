/*
 * Ties the tree, the background, the particle systems and the clock to a context that comes and
 * goes. `start` schedules `becomeReady`, which makes the root once and announces the context;
 * until then, and after `stop`, nothing is drawn or advanced. Setters and tree changes raise
 * `_changed` and ask for a frame, while pixel changes show up as version differences. `draw`
 * records the versions and lowers the flag.
 */
#include "platform/gpu/GpuStage.h"

#include "platform/gpu/GpuImage.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace platform {

GpuStage::GpuStage(Loop& loop, double width, double height)
    : _loop(loop), _width(width), _height(height), _viewport{0, 0, width, height}
{}

GpuStage::~GpuStage()
{
    if (_root)
        _root->_stage = Weak<GpuStage>();
}

void GpuStage::start(RootFactory makeRoot)
{
    // A second call while a context exists or is on its way does nothing, and its factory is
    // dropped.
    if (_context || _loop.pending(_pending))
        return;
    if (!_root)
        _makeRoot = std::move(makeRoot);
    _pending = _loop.schedule(0, this, [this] { becomeReady(); });
}

void GpuStage::becomeReady()
{
    _context = true;
    markChanged();
    RefPtr<GpuContainer> madeNow;
    if (!_root) {
        Ref<GpuContainer> root = _makeRoot ? _makeRoot() : make<GpuContainer>();
        _makeRoot = {};
        if (root->parent())
            throw std::invalid_argument("The GPU root must not have a parent");
        _root = root;
        // The link must be in place before the events go out, so that listeners on the root find a
        // stage.
        root->_stage = Weak<GpuStage>(this);
        madeNow = root;
    }
    dispatchEvent(Event(std::string(Event::CONTEXT3D_CREATE)));
    if (madeNow)
        madeNow->dispatchEvent(Event(std::string(Event::ADDED_TO_STAGE)));
}

void GpuStage::stop()
{
    // Cancelling also covers a context not ready yet, so that it is not announced after a stop.
    _loop.cancel(_pending);
    _context = false;
}

void GpuStage::pause() { _paused = true; }

void GpuStage::resume()
{
    if (_paused) {
        _paused = false;
        // The loop may have gone to sleep while `wantsFrames` was false.
        _loop.requestFrame();
    }
}

void GpuStage::setViewport(const Rectangle& r)
{
    if (!(r == _viewport)) {
        _viewport = r;
        markChanged();
    }
}

void GpuStage::setStageSize(double width, double height)
{
    // The viewport stays as it is, so the new size is stretched or squeezed into the same
    // rectangle.
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        markChanged();
    }
}

void GpuStage::setBackground(RefPtr<GpuTexture> texture)
{
    if (texture == _background)
        return;
    _background = std::move(texture);
    markChanged();
}

ParticleSystem& GpuStage::createParticleSystem(const std::string& id, ParticleConfig config, Ref<GpuTexture> texture,
                                               Random& random, Point position)
{
    if (!_root)
        throw std::logic_error("Particle system '" + id + "' before the GPU layer is ready");
    // A system whose emitter was stopped still owns its id until it is removed.
    if (_particles.contains(id))
        throw std::invalid_argument("Particle system '" + id + "' exists already");
    auto system = make<ParticleSystem>(std::move(config), std::move(texture), random);
    system->setPosition(position.x, position.y);
    _particles.emplace(id, system);
    _clock.add(system.get());
    _root->addChild(system);
    system->start(std::numeric_limits<double>::infinity());
    return system.get();
}

ParticleSystem* GpuStage::particleSystem(std::string_view id) const
{
    auto it = _particles.find(id);
    return it == _particles.end() ? nullptr : &it->second.get();
}

void GpuStage::stopEmitter(std::string_view id)
{
    if (ParticleSystem* s = particleSystem(id))
        s->stop();
}

void GpuStage::removeParticleSystem(std::string_view id)
{
    auto it = _particles.find(id);
    if (it == _particles.end())
        return;
    // This reference keeps the system alive for the steps after its entry is gone.
    Ref<ParticleSystem> system = it->second;
    _particles.erase(it);
    system->stop(true);
    _clock.remove(system.get());
    system->removeFromParent();
}

void GpuStage::markChanged()
{
    _changed = true;
    _loop.requestFrame();
}

void GpuStage::advanceFrame()
{
    if (_paused || !ready())
        return;
    _clock.advanceTime(Loop::FRAME_MS / 1000);
}

bool GpuStage::wantsFrames() const { return !_paused && ready() && _clock.animating(); }

bool GpuStage::needsRedraw() const
{
    if (!ready())
        return false;
    return _changed || _root->stale() || (_background && _background->version() != _drawnBackground);
}

Matrix GpuStage::stageToCanvas(double scale) const
{
    // A stage of 800 by 600 in viewport {100, 50, 400, 300} at scale 2 maps (800, 600) to (400,
    // 300), then (500, 350), then (1000, 700). An empty stage gets factor 0 instead of a division
    // by zero.
    double sx = _width > 0 ? _viewport.width / _width : 0;
    double sy = _height > 0 ? _viewport.height / _height : 0;
    return Matrix::scaling(scale, scale) * Matrix::translation(_viewport.x, _viewport.y) * Matrix::scaling(sx, sy);
}

namespace {

bool covers(const GpuTexture& texture, const Matrix& toCanvas, const Canvas& canvas)
{
    // A turned picture covers less than its bounding box, and a zero determinant leaves no inverse
    // for the step below.
    if (!toCanvas.isAxisAligned() || toCanvas.determinant() == 0 || texture.disposed())
        return false;
    const Rectangle all{0, 0, double(texture.width()), double(texture.height())};
    const Rectangle drawn = toCanvas.apply(all);
    if (drawn.x > 0 || drawn.y > 0 || drawn.right() < canvas.width() || drawn.bottom() < canvas.height())
        return false;
    Rectangle shown = toCanvas.inverted().apply(Rectangle{0, 0, double(canvas.width()), double(canvas.height())});
    // A picture copied pixel for pixel shows just those pixels; a smoothed one, their neighbours too.
    const bool copied = std::abs(toCanvas.a) == 1 && std::abs(toCanvas.d) == 1 &&
                        toCanvas.tx == std::round(toCanvas.tx) && toCanvas.ty == std::round(toCanvas.ty);
    // An area {10, 0, 200, 100} grows to {9, -1, 202, 102} and is then cut to the picture, which
    // has no pixels beyond its edge.
    if (!copied)
        shown = Rectangle{shown.x - 1, shown.y - 1, shown.width + 2, shown.height + 2}.intersected(all);
    return texture.opaqueIn(shown);
}

} // namespace

bool GpuStage::coversOpaquely(const Canvas& canvas, double scale) const
{
    if (!ready() || !_root->visible() || _root->alpha() < 1 || _root->filter())
        return false;
    Matrix m = stageToCanvas(scale);
    // A usable background is the bottom picture and decides alone; otherwise the lowest child must
    // be a visible, unfiltered image at full alpha.
    if (_background && !_background->disposed())
        return covers(*_background, m, canvas);
    if (_root->numChildren() == 0)
        return false;
    const auto* bottom = dynamic_cast<const GpuImage*>(&_root->childAt(0));
    return bottom && bottom->visible() && bottom->alpha() >= 1 && !bottom->filter() &&
           covers(bottom->texture(), m * _root->transform() * bottom->transform(), canvas);
}

void GpuStage::draw(Canvas& canvas, double scale)
{
    if (!ready())
        return;
    Matrix m = stageToCanvas(scale);
    if (_background && !_background->disposed())
        canvas.drawBitmap(_background->bitmap(), m);
    Ref<GpuContainer> root = *_root;
    root->draw(canvas, m, 1);
    root->markDrawn();
    // A disposed background is not drawn, but its version is still recorded, or a change in it
    // would keep `needsRedraw` true.
    _drawnBackground = _background ? _background->version() : 0;
    _changed = false;
}

} // namespace platform
