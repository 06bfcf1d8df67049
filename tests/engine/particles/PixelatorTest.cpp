/*
 * Checks how an object is broken into falling pixels or built up from gathering ones, on a
 * headless stage of 400 by 300. The fixture sets up the engine view and the GPU layer, and its
 * helpers make boxes, attach the canvas and run whole frames. Most tests attach first, then ruin
 * or build a box, then advance frames and look at the particles, the bitmap and the box's alpha.
 * The canvas is a single static instance that joins the display list only on a later turn, so time
 * must pass between init and any check of its parent. The last test drives a particle system
 * directly, without that canvas.
 */
#include "engine/particles/Pixelator.h"
#include "engine/display/Engine.h"
#include "engine/display/GpuLayer.h"
#include "engine/display/View.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

#include <vector>

using com::quorvane::display::Engine;
using com::quorvane::display::GpuLayer;
using com::quorvane::display::View;
using com::quorvane::particles::Particle;
using com::quorvane::particles::ParticleSystem;
using com::quorvane::particles::Pixelator;

namespace {

// Counts the frames that really ran, by listening from its constructor. It is never given a
// parent, so it adds no child to the stage that a test might count.
struct FrameCounter : platform::Sprite {
    int frames = 0;
    void onFrame(platform::Event&) { ++frames; }
    FrameCounter() { addEventListener(platform::Event::ENTER_FRAME, this, &FrameCounter::onFrame); }
};

struct PixelatorTest : ::testing::Test {
    platform::Platform platform{platform::testing::fixtureOptions(400, 300), platform::Platform::Screen::Headless};
    platform::Ref<Engine> engine = platform::make<Engine>();
    platform::Ref<platform::Sprite> game = platform::make<platform::Sprite>();
    platform::Ref<FrameCounter> counter = platform::make<FrameCounter>();

    PixelatorTest()
    {
        platform.stage().addChild(*game);
        game->graphics().beginFill(0);
        game->graphics().drawRect(0, 0, 10, 10);
        game->addChild(engine->engineView());
        GpuLayer::init(*game, 1, false, false);
    }

    // Steps until the counter has grown by `n`, because one advance need not yield exactly one
    // frame. The guard stops after twice as many steps, so frames(3) makes at most 6 advances and
    // can't hang.
    void frames(int n)
    {
        int until = counter->frames + n;
        for (int guard = 0; counter->frames < until && guard < n * 2; ++guard)
            platform.advance(platform::Loop::FRAME_MS);
    }
    /// A box in `rgb` on the game sprite; argb 0 draws nothing.
    platform::Ref<platform::Sprite> box(double w, double h, uint32_t rgb = 0x22AA44, double alpha = 1)
    {
        auto s = platform::make<platform::Sprite>();
        s->graphics().beginFill(rgb, alpha);
        s->graphics().drawRect(0, 0, w, h);
        s->setX(100);
        s->setY(50);
        game->addChild(s);
        return s;
    }
    // Init alone leaves the canvas without a parent; the one millisecond gives the turn in which
    // it attaches.
    Pixelator& attached()
    {
        Pixelator::init(platform.stage());
        platform.advance(1);
        return *Pixelator::current();
    }
    // An erased pixel is fully zero, alpha included, so any other value counts as paint, opaque
    // black too.
    static long painted(const platform::BitmapData& b)
    {
        long n = 0;
        for (uint32_t px : b.getPixels(b.rect()))
            n += px != 0;
        return n;
    }
};

} // namespace

TEST_F(PixelatorTest, AttachesOnTheNextTurnAndMovesIntoTheOverlayWhenTheLayerStarts)
{
    Pixelator::init(platform.stage());
    Pixelator* canvas = Pixelator::current();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->parent(), nullptr);
    EXPECT_EQ(canvas->bitmapData(), nullptr) << "no pixels held before any fly";
    platform.advance(1);
    EXPECT_EQ(&platform.stage().getChildAt(platform.stage().numChildren() - 1), canvas);

    GpuLayer::loadGpuLayer();
    platform.advance(20);
    ASSERT_TRUE(GpuLayer::initialized());
    EXPECT_EQ(canvas->parent()->name(), "nativeOverlayContainer");
}

TEST_F(PixelatorTest, StaysOnTheStageWhenTheLayerRanBefore)
{
    // The reverse of the order above: the layer has already started when the canvas attaches, so
    // no later start moves it into the overlay.
    GpuLayer::loadGpuLayer();
    platform.advance(20);
    Pixelator& canvas = attached();
    EXPECT_EQ(canvas.parent(), &platform.stage());
}

TEST_F(PixelatorTest, DestroyBeforeAttachingLeavesNothingAndLaterCallsDoNothing)
{
    Pixelator::init(platform.stage());
    // Keeps the canvas alive past destroy, so that its parent can still be checked once the static
    // instance is gone.
    platform::Ref<Pixelator> canvas(*Pixelator::current());
    std::size_t before = platform.stage().numChildren();
    Pixelator::destroy();
    // Long enough for the pending attach to have run; an unchanged child count shows that destroy
    // cancelled it.
    platform.advance(20);
    EXPECT_EQ(Pixelator::current(), nullptr);
    EXPECT_EQ(platform.stage().numChildren(), before);
    EXPECT_EQ(canvas->parent(), nullptr);

    // With a canvas, ruin would hide the box and build would set its alpha to 0, so a visible box
    // at alpha 1 shows that neither call touched it.
    auto obj = box(10, 10);
    Pixelator::ruin(*obj);
    Pixelator::build(*obj);
    Pixelator::show();
    Pixelator::pause();
    Pixelator::clearCanvas();
    Pixelator::destroy();
    EXPECT_TRUE(obj->visible());
    EXPECT_EQ(obj->alpha(), 1);
}

// The ratio divides the object's size before sampling: a 20 by 10 box at ratio 0.5 is sampled as
// 40 by 20, which is 800 pixels, and every third one gives 267.
struct SampleCase {
    double ratio;
    double alpha; // of the object's fill
    std::size_t particles;
};

class PixelatorSampling : public PixelatorTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(PixelatorSampling, EveryThirdVisiblePixelAtTheShownSize)
{
    const SampleCase& c = GetParam();
    View::setResizeViewRatio({c.ratio, c.ratio});
    Pixelator& canvas = attached();
    auto obj = box(20, 10, 0x22AA44, c.alpha);
    Pixelator::ruin(*obj);
    EXPECT_FALSE(obj->visible());
    EXPECT_EQ(canvas.particleSystem().particles().size(), c.particles);
    for (const Particle& p : canvas.particleSystem().particles()) {
        // Particles start inside the shown box, whose left edge is at 100: x stays below 120 at
        // ratio 1 and below 140 at ratio 0.5. Each has an upward speed at first, since dy is
        // negative.
        EXPECT_GE(p.sx(), 100);
        EXPECT_LT(p.sx(), 100 + 20 / c.ratio);
        EXPECT_GE(p.life(), 1u);
        EXPECT_LE(p.life(), 51u);
        EXPECT_GE(p.dx(), -2);
        EXPECT_LT(p.dx(), 2);
        EXPECT_LE(p.dy(), -1);
        EXPECT_GT(p.dy(), -7);
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, PixelatorSampling,
                         ::testing::Values(SampleCase{1, 1, 67},    // 200 pixels: indices 0, 3, ... 198
                                           SampleCase{0.5, 1, 267}, // 40 by 20: indices 0, 3, ... 798
                                           SampleCase{1, 0, 0}));   // nothing visible, nothing sampled

TEST_F(PixelatorTest, RuinedPixelsFallAndEraseThemselves)
{
    Pixelator& canvas = attached();
    auto obj = box(30, 30);
    Pixelator::ruin(*obj);
    frames(3);
    ASSERT_NE(canvas.bitmapData(), nullptr);
    // The canvas drops its bitmap when the last particle dies, so this reference is what lets the
    // erased pixels be counted afterwards.
    platform::Ref<platform::BitmapData> drawn(*canvas.bitmapData());
    EXPECT_EQ(drawn->width(), 400) << "the stage's size";
    EXPECT_EQ(drawn->height(), 300);
    EXPECT_GT(painted(*drawn), 0);
    // A ruined pixel lives 51 frames at most, so 60 more outlast them all.
    frames(60);
    EXPECT_TRUE(canvas.particleSystem().particles().empty());
    EXPECT_EQ(painted(*drawn), 0) << "every pixel erased the one it drew";
    EXPECT_EQ(canvas.bitmapData(), nullptr) << "an empty canvas lets its pixels go";
    EXPECT_FALSE(obj->visible());
}

TEST_F(PixelatorTest, BuildFadesToHalfAndWaitsForEveryParticle)
{
    attached();
    auto falling = box(30, 30);
    // Drawn with alpha 0, so it yields no particles of its own; only the pixels of the ruined box
    // can hold back the end of its fade.
    auto clear = box(30, 30, 0, 0);
    Pixelator::ruin(*falling);
    Pixelator::build(*clear);
    EXPECT_EQ(clear->alpha(), 0);
    frames(10);
    EXPECT_NEAR(clear->alpha(), 10 * 0.008, 1e-9) << "the ruin's pixels still live, so the fade goes on";
    // By now the ruin's pixels are dead and the fade is over. Steps of 0.008 alone would need 63
    // frames to reach 0.5, and 70 have run.
    frames(60);
    EXPECT_EQ(clear->alpha(), 0.5);

    auto lone = box(4, 4, 0, 0);
    Pixelator::build(*lone);
    frames(2);
    // Two steps of the fade would give only 0.016, so 0.5 shows that the build ended early.
    EXPECT_EQ(lone->alpha(), 0.5) << "no particles: finished on the next frame";
}

TEST_F(PixelatorTest, BuildingPixelsReachTheirPlaces)
{
    Pixelator& canvas = attached();
    auto obj = box(9, 1, 0xFF0000);
    // Nine pixels in one row, sampled at indices 0, 3 and 6, give three particles.
    Pixelator::build(*obj);
    // A reference to the live list, so the loop after the 40 frames sees the moved particles, and
    // only those not yet removed.
    const auto& ps = canvas.particleSystem().particles();
    ASSERT_EQ(ps.size(), 3u);
    for (const Particle& p : ps) {
        ASSERT_TRUE(p.dest());
        EXPECT_LE(std::abs(p.sx() - p.dest()->x), 75);
        // The speed is 0.06 of the distance to the target: a pixel that starts 50 away moves 3 a
        // frame.
        EXPECT_NEAR(std::hypot(p.dx(), p.dy()), 0.06 * p.distanceFromDest(), 1e-9);
    }
    frames(40);
    for (const Particle& p : ps)
        if (p.life() > 0) {
            // Exact equality is meant: a particle that has arrived rests on its target and does
            // not drift past it.
            EXPECT_EQ(p.sx(), p.dest()->x);
            EXPECT_EQ(p.sy(), p.dest()->y);
        }
    frames(40);
    EXPECT_EQ(obj->alpha(), 0.5);
}

TEST_F(PixelatorTest, PauseFreezesThePixelsButNotTheFade)
{
    Pixelator& canvas = attached();
    auto falling = box(30, 30);
    auto fading = box(10, 10, 0, 0);
    // The order gives each box one role: two frames put the ruin's pixels on the bitmap, and the
    // clear box then starts a fade without adding particles, so the pause is seen on each apart.
    Pixelator::ruin(*falling);
    frames(2);
    Pixelator::build(*fading);
    Pixelator::pause();
    std::vector<uint32_t> frozen = canvas.bitmapData()->getPixels(canvas.bitmapData()->rect());
    std::size_t alive = canvas.particleSystem().particles().size();
    frames(5);
    EXPECT_EQ(canvas.bitmapData()->getPixels(canvas.bitmapData()->rect()), frozen);
    EXPECT_EQ(canvas.particleSystem().particles().size(), alive);
    EXPECT_NEAR(fading->alpha(), 5 * 0.008, 1e-9);
    Pixelator::resume();
    frames(1);
    EXPECT_NE(canvas.bitmapData()->getPixels(canvas.bitmapData()->rect()), frozen);
}

TEST_F(PixelatorTest, ClearCanvasWipesAndLivePixelsDrawAgain)
{
    Pixelator& canvas = attached();
    Pixelator::ruin(*box(30, 30));
    frames(2);
    platform::Ref<platform::BitmapData> old(*canvas.bitmapData());
    ASSERT_GT(painted(*old), 0);
    // Only the bitmap is thrown away. The particles stay in the system, so the next frame needs a
    // new bitmap and draws them there.
    Pixelator::clearCanvas();
    EXPECT_TRUE(old->disposed());
    EXPECT_EQ(canvas.bitmapData(), nullptr);
    frames(1);
    EXPECT_GT(painted(*canvas.bitmapData()), 0);

    Pixelator::hide();
    EXPECT_FALSE(canvas.visible());
    Pixelator::show();
    EXPECT_TRUE(canvas.visible());
}

TEST(PixelParticleSystem, APixelBelowTheCanvasLivesUndrawnAndAnEmptySystemCompletes)
{
    platform::Platform p(platform::testing::fixtureOptions(), platform::Platform::Screen::Headless);
    auto system = platform::make<ParticleSystem>(0.25, 1);
    platform::BitmapData canvas(10, 10, true, 0);
    struct Completes : platform::Object {
        int n = 0;
        void on(platform::Event&) { ++n; }
    };
    auto completes = platform::make<Completes>();
    system->addEventListener(platform::Event::COMPLETE, completes.operator->(), &Completes::on);

    // Starts at y 5 with a speed of 20, so the first step lands at 25, far below the 10 rows. The
    // move uses the old speed and gravity is added after it, hence 20.25.
    system->addParticle(5, 5, 0, 20, 4, 0xFFFF0000, false);
    system->drawParticles(canvas);
    ASSERT_EQ(system->particles().size(), 1u);
    EXPECT_EQ(system->particles()[0].sy(), 25);
    EXPECT_EQ(system->particles()[0].dy(), 20.25) << "gravity once, friction 1";
    EXPECT_EQ(PixelatorTest::painted(canvas), 0);
    system->drawParticles(canvas);
    system->drawParticles(canvas);
    EXPECT_EQ(system->particles().size(), 1u);
    // The life of 4 runs out on this fourth call. COMPLETE is not sent by the call that removes
    // the last particle, but by each later call that finds the system empty.
    system->drawParticles(canvas);
    EXPECT_TRUE(system->particles().empty());
    EXPECT_EQ(completes->n, 0);
    system->drawParticles(canvas);
    system->drawParticles(canvas);
    EXPECT_EQ(completes->n, 2) << "every frame while empty";

    system->addParticle(2, 2, 1, 0, 3, 0xFF00FF00, false);
    system->drawParticles(canvas);
    EXPECT_EQ(canvas.getPixel32(3, 2), 0xFF00FF00u);
    // The second step erases x 3 and paints x 4. Gravity has moved y to 2.25 by then, which still
    // falls in row 2.
    system->drawParticles(canvas);
    EXPECT_EQ(canvas.getPixel32(3, 2), 0u);
    EXPECT_EQ(canvas.getPixel32(4, 2), 0xFF00FF00u);
    // The particle has a life of 3 and was drawn twice, so destroy has a living one to clear.
    system->destroy();
    EXPECT_TRUE(system->particles().empty());
}
