/*
 * Turns display objects into flying pixels and back on one stage-sized bitmap per platform. ruin
 * and build sample the object into an image, pushParticles makes particles of its pixels, and
 * onFrame lets the particle system draw them. Frame listening stops once the system is empty and
 * starts again with the next push, unless drawing is paused. init must come first: the static
 * calls do nothing while there is no current canvas.
 */
#include "engine/particles/Pixelator.h"

#include "engine/display/GpuLayer.h"
#include "engine/display/View.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace com::quorvane::particles {

namespace {

constexpr double GRAVITY = 0.25;
constexpr double FRICTION = 0.95;
constexpr unsigned RUIN_LIFE = 50;
constexpr unsigned BUILD_LIFE = 75;
// From alpha 0 to BUILT_ALPHA this takes about 63 frames, as 62 steps give 0.496 and 63 give
// 0.504.
constexpr double FADE_STEP = 0.008;
constexpr double BUILT_ALPHA = 0.5;

struct PixelatorState {
    platform::Ref<platform::Object> owner = platform::make<platform::Object>(); // of the deferred attaching
    platform::RefPtr<Pixelator> pixelator;
};

PixelatorState& state() { return platform::Platform::current().state<PixelatorState>(); }

double random() { return platform::Platform::current().random().next(); }

struct Sample {
    platform::Ref<platform::BitmapData> image;
    platform::Point location;
    platform::Point size;
};

/// The object's image at the size at which it shows on the stage, from its own origin.
Sample sample(platform::DisplayObject& obj)
{
    platform::DisplayObjectContainer* parent = obj.parent();
    if (!parent)
        throw std::logic_error(obj.toString() + " must be on the display list to be turned into pixels");
    platform::Point ratio = display::View::resizeViewRatio();
    // The object's x and y are in its parent's coordinates, so it is the parent that converts
    // them.
    platform::Point location = parent->localToGlobal({obj.x(), obj.y()});
    // A width of 100 at a ratio of 2 gives 50 pixels; fractions are cut off.
    int w = static_cast<int>(obj.width() / ratio.x);
    int h = static_cast<int>(obj.height() / ratio.y);
    // The image is at least 1 by 1, but the returned size keeps a 0. For an object of no width
    // pushParticles then takes no pixels at all.
    auto image = platform::make<platform::BitmapData>(std::max(w, 1), std::max(h, 1), true, 0);
    if (w > 0 && h > 0)
        platform::Platform::current().drawToBitmap(
            *image, obj, platform::Matrix::scaling(obj.scaleX() / ratio.x, obj.scaleY() / ratio.y));
    return {image, location, {double(std::max(w, 0)), double(std::max(h, 0))}};
}

} // namespace

Pixelator::Pixelator(int width, int height)
    : platform::Bitmap(nullptr), _particleSystem(platform::make<ParticleSystem>(GRAVITY, FRICTION)), _width(width),
      _height(height)
{
    addEventListener(platform::Event::ENTER_FRAME, this, &Pixelator::onFrame);
}

Pixelator* Pixelator::current() { return state().pixelator.get(); }

void Pixelator::init(platform::Stage& stage)
{
    PixelatorState& s = state();
    auto canvas = platform::make<Pixelator>(stage.stageWidth(), stage.stageHeight());
    s.pixelator = canvas;
    platform::Weak<Pixelator> made(canvas);
    platform::Weak<platform::Stage> on(stage);
    // Attaching waits for a later turn of the loop, so the callback holds the canvas and the stage
    // weakly and checks both again.
    platform::Loop::current().schedule(0, s.owner.operator->(), [made, on] {
        // A canvas destroyed, or replaced, before this turn leaves nothing to attach.
        if (made.get() && made.get() == current() && on.get())
            initialize(*on.get());
    });
}

void Pixelator::initialize(platform::Stage& stage)
{
    Pixelator* canvas = current();
    if (!canvas)
        return;
    stage.addChild(*canvas);
    display::GpuLayer::addEventListener(platform::Event::COMPLETE, canvas, &Pixelator::gpuLayerReady);
}

void Pixelator::gpuLayerReady(platform::Event&)
{
    // Wanted once only: the canvas is brought to the front when the GPU layer reports ready.
    display::GpuLayer::removeEventListener(platform::Event::COMPLETE, this, &Pixelator::gpuLayerReady);
    display::GpuLayer::toFront(*this);
}

// Makes the transparent bitmap on demand, after construction, after going idle and after
// clearCanvas, so an idle canvas holds no bitmap.
platform::BitmapData& Pixelator::canvas()
{
    platform::BitmapData* shown = bitmapData();
    if (!shown || shown->disposed()) {
        auto made = platform::make<platform::BitmapData>(_width, _height, true, 0);
        setBitmapData(made);
        return made.get();
    }
    return *shown;
}

void Pixelator::onFrame(platform::Event&)
{
    // Read before drawing: the frame on which the last particle dies still counts as busy, and the
    // following one sends COMPLETE and then stops.
    const bool empty = _particleSystem->particles().empty();
    _particleSystem->drawParticles(canvas());
    // Once the last pixels have landed and their completion has been told, a still screen
    // wants no more frames, and the canvas, each pixel wiped as its particle died, no pixels.
    if (empty) {
        removeEventListener(platform::Event::ENTER_FRAME, this, &Pixelator::onFrame);
        setBitmapData(nullptr);
    }
}

void Pixelator::show()
{
    if (Pixelator* p = current())
        p->setVisible(true);
}

void Pixelator::hide()
{
    if (Pixelator* p = current())
        p->setVisible(false);
}

void Pixelator::pauseDrawing()
{
    // The flag keeps pushParticles from starting the frames again; particles added meanwhile wait
    // for resumeDrawing.
    _drawing = false;
    removeEventListener(platform::Event::ENTER_FRAME, this, &Pixelator::onFrame);
}

void Pixelator::resumeDrawing()
{
    _drawing = true;
    // With nothing to draw, the next frame finds the system empty and takes this listener off
    // again.
    addEventListener(platform::Event::ENTER_FRAME, this, &Pixelator::onFrame);
}

void Pixelator::pause()
{
    if (Pixelator* p = current())
        p->pauseDrawing();
}

void Pixelator::resume()
{
    if (Pixelator* p = current())
        p->resumeDrawing();
}

void Pixelator::ruin(platform::DisplayObject& obj)
{
    Pixelator* p = current();
    if (!p)
        return;
    obj.setVisible(false);
    Sample taken = sample(obj);
    p->pushParticles(*taken.image, taken.location, taken.size, RUIN_LIFE, false);
}

void Pixelator::build(platform::DisplayObject& obj)
{
    Pixelator* p = current();
    if (!p)
        return;
    obj.setAlpha(0);
    Sample taken = sample(obj);
    // Names the fade listener so that it can be removed alone. pushParticles takes the next number
    // for its own listener: if this is 7, that is 8.
    int tag = p->_nextTag++;
    platform::Weak<platform::DisplayObject> target(obj);
    platform::Weak<Pixelator> canvas(p);
    // Two things can end the fade: the particles running out, handled here, or the alpha reaching
    // its limit, handled in the frame listener. Both leave the object at BUILT_ALPHA.
    p->pushParticles(*taken.image, taken.location, taken.size, BUILD_LIFE, true, [canvas, target, tag] {
        if (Pixelator* c = canvas.get())
            c->removeEventListener(platform::Event::ENTER_FRAME, c, tag);
        if (platform::DisplayObject* o = target.get())
            o->setAlpha(BUILT_ALPHA);
    });
    p->addEventListener(
        platform::Event::ENTER_FRAME, p,
        [canvas, target, tag](platform::Event&) {
            platform::DisplayObject* o = target.get();
            // With the object gone the listener only idles until the finish callback removes it.
            if (!o)
                return;
            o->setAlpha(o->alpha() + FADE_STEP);
            if (o->alpha() >= BUILT_ALPHA) {
                if (Pixelator* c = canvas.get())
                    c->removeEventListener(platform::Event::ENTER_FRAME, c, tag);
                o->setAlpha(BUILT_ALPHA);
            }
        },
        tag);
}

void Pixelator::pushParticles(const platform::BitmapData& bmd, platform::Point loc, platform::Point size, unsigned life,
                              bool build, std::function<void()> finishFunc)
{
    if (_drawing)
        addEventListener(platform::Event::ENTER_FRAME, this, &Pixelator::onFrame);
    auto w = static_cast<long>(size.x);
    auto h = static_cast<long>(size.y);
    // Index i counts row by row: with w = 10, i = 23 is x = 3, y = 2. An empty size starts at -1,
    // so the loop is skipped and never divides by a zero width.
    for (long i = w * h - 1; i >= 0; --i) {
        if (i % PIXELS_PER_PARTICLE != 0)
            continue;
        long x = i % w;
        long y = i / w;
        uint32_t value = bmd.getPixel32(static_cast<int>(x), static_cast<int>(y));
        // Wholly transparent pixels make no particle.
        if (value == 0)
            continue;
        double dx = 4 * random() - 2;
        // Always negative for a random value from 0 to 1, so ruined pixels jump upwards before
        // gravity pulls them down; 0.5 gives -4.
        double dy = -6 * random() - 1;
        // Rounded, plus one so that it is at least 1: for life 50 and a random value of 0.5 it is
        // 25 + 1 = 26.
        auto lifetime = static_cast<unsigned>(std::floor(random() * life + 0.5)) + 1;
        _particleSystem->addParticle(loc.x + double(x), loc.y + double(y), dx, dy, lifetime, value, build);
    }
    if (!finishFunc)
        return;
    int tag = _nextTag++;
    platform::Weak<ParticleSystem> system(_particleSystem);
    // COMPLETE tells that the whole system is empty, so finish also waits for the particles of
    // other objects. It repeats on each empty frame, hence the listener removes itself to run
    // once. The weak reference avoids the system owning itself through its listener.
    _particleSystem->addEventListener(
        platform::Event::COMPLETE, this,
        [system, tag, this, finish = std::move(finishFunc)](platform::Event&) {
            if (ParticleSystem* s = system.get())
                s->removeEventListener(platform::Event::COMPLETE, this, tag);
            finish();
        },
        tag);
}

void Pixelator::clearCanvas()
{
    Pixelator* p = current();
    if (!p)
        return;
    // Held here so that the bitmap can still be disposed after the canvas has let go of it.
    platform::RefPtr<platform::BitmapData> old(p->bitmapData());
    // Pixels still in flight draw afresh on a new canvas from their next step.
    p->setBitmapData(nullptr);
    if (old)
        old->dispose();
}

void Pixelator::destroy()
{
    PixelatorState& s = state();
    // This reference keeps the canvas alive through the teardown, whatever the parent and the
    // shared state release.
    platform::RefPtr<Pixelator> p = s.pixelator;
    if (!p)
        return;
    // This listener sits on the GPU layer, not on the canvas, so it has to be removed separately.
    display::GpuLayer::removeEventListener(platform::Event::COMPLETE, p.get(), &Pixelator::gpuLayerReady);
    p->removeListenersOf(p.get());
    if (platform::BitmapData* canvas = p->bitmapData())
        canvas->dispose();
    p->_particleSystem->destroy();
    if (platform::DisplayObjectContainer* parent = p->parent())
        parent->removeChild(*p);
    s.pixelator = nullptr;
}

} // namespace com::quorvane::particles
