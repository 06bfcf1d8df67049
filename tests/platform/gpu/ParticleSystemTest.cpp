/*
 * Steps ParticleSystem through fixed frames of a sixtieth of a second and compares its particles
 * with values worked out by hand. Most tests adjust the configuration from everyFrame, start a
 * system with running, step it with frames, and then read the particles or draw them on a
 * MemoryCanvas. Systems share one random sequence unless a test passes its own generator. The
 * expected counts depend on the emission rate and the frame length together, so changing either
 * one shifts them. The last test covers AnimationClock, which steps the systems added to it.
 */
#include "platform/gpu/ParticleSystem.h"
#include "platform/gpu/AnimationClock.h"

#include "platform/gpu/MemoryCanvas.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr double FRAME = 1.0 / 60;

// Opaque white, so a drawn pixel shows the particle's own tint unchanged.
Ref<GpuTexture> white(int side) { return make<GpuTexture>(BitmapData(side, side, true, 0xFFFFFFFF)); }

// One new particle a frame, each living two seconds.
ParticleConfig everyFrame()
{
    ParticleConfig c;
    // Maximum over lifespan is the emission rate: 120 / 2 = 60 a second, which is one birth for
    // each FRAME.
    c.maxParticles = 120;
    c.lifespan = 2;
    c.startSize = c.finishSize = 2;
    return c;
}

// Each use continues the same sequence, so the numbers a test gets depend on what ran before it.
// Being static, the generator outlives the systems built in the tests.
Random& sharedRandom()
{
    static Random r(1);
    return r;
}

Ref<ParticleSystem> running(const ParticleConfig& c, Random& random = sharedRandom())
{
    auto ps = make<ParticleSystem>(c, white(2), random);
    ps->start();
    return ps;
}

// Takes n separate steps, not one long one, because births and movement are worked out step by
// step.
void frames(ParticleSystem& ps, int n)
{
    for (int i = 0; i < n; ++i)
        ps.advanceTime(FRAME);
}

} // namespace

TEST(ParticleSystem, GravityEmitterThrowsAndPulls)
{
    ParticleConfig c = everyFrame();
    c.sourcePosition = {10, 20};
    c.speed = 60;
    c.angle = 0; // to the right
    c.gravity = {0, 120};
    auto ps = running(c);
    // A newborn is not moved in the step that creates it, so 31 steps leave the first particle
    // with 30 steps of age and travel.
    frames(*ps, 31); // the first particle is born on frame 1, then lives half a second
    ASSERT_EQ(ps->numParticles(), 31u);
    const Particle& first = ps->particles()[0];
    EXPECT_NEAR(first.age, 0.5, 1e-9);
    EXPECT_NEAR(first.x, 10 + 60 * 0.5, 1e-6);
    // The formula gives 35. Summing 30 steps adds 15.5 if velocity is updated before position and
    // 14.5 if after, instead of 15, so a tolerance of 1 admits both.
    EXPECT_NEAR(first.y, 20 + 0.5 * 120 * 0.25, 1.0) << "falls as under gravity, within a frame's step";
    EXPECT_EQ(ps->particles()[30].x, 10) << "the newest is at the source";

    // y grows downwards, so 270 degrees points up: 60 a second for half a second takes y from 20
    // to -10.
    c.angle = 270; // up
    c.gravity = {};
    auto up = running(c);
    frames(*up, 31);
    EXPECT_NEAR(up->particles()[0].x, 10, 1e-6);
    EXPECT_NEAR(up->particles()[0].y, 20 - 30, 1e-6);
}

TEST(ParticleSystem, RadialAndTangentialPullsActAboutTheSource)
{
    ParticleConfig c = everyFrame();
    // The speed carries the particle off the source, which gives a radial pull a direction to act
    // in.
    c.speed = 10; // to the right of the source
    c.radialAcceleration = 100;
    auto out = running(c);
    frames(*out, 31);
    EXPECT_NEAR(out->particles()[0].x, 10 * 0.5 + 0.5 * 100 * 0.25, 1.0) << "pushed away from the source";
    EXPECT_NEAR(out->particles()[0].y, 0, 1e-9);

    c.radialAcceleration = 0;
    c.tangentialAcceleration = 100;
    auto around = running(c);
    frames(*around, 31);
    // Only a lower bound is checked, because the pull turns as the particle moves round the
    // source. A constant downward pull would give 12.5.
    EXPECT_GT(around->particles()[0].y, 5) << "a particle right of the source is pulled clockwise, down the screen";
}

TEST(ParticleSystem, RadialEmitterSwirlsInwards)
{
    ParticleConfig c = everyFrame();
    c.emitterType = ParticleConfig::EmitterType::Radial;
    c.sourcePosition = {200, 200};
    c.maxRadius = 100;
    c.minRadius = 0;
    c.rotatePerSecond = 90;
    auto ps = running(c);
    frames(*ps, 1);
    EXPECT_NEAR(ps->particles()[0].x, 300, 1e-9) << "born at the full radius, at the angle";
    // Sixty more steps make one second, half the lifespan: the radius falls from 100 to 50 and the
    // angle turns 90 degrees, ending straight below the source.
    frames(*ps, 60);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.x, 200, 1e-6);
    EXPECT_NEAR(p.y, 250, 1e-6) << "half the radius, turned a quarter clockwise";
}

TEST(ParticleSystem, ColourSizeAndRotationRunFromStartToFinish)
{
    ParticleConfig c = everyFrame();
    c.startColor = {1, 0, 0, 1};
    c.finishColor = {0, 0, 1, 0.5};
    c.startSize = 10;
    c.finishSize = 20;
    c.rotationStart = 0;
    c.rotationEnd = 180;
    auto ps = running(c);
    // After 61 frames the first particle is one second old, midway through its life, so each value
    // is the mean of start and finish: size (10 + 20) / 2 = 15, alpha (1 + 0.5) / 2 = 0.75.
    frames(*ps, 61);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.color.red, 0.5, 1e-9);
    EXPECT_NEAR(p.color.green, 0, 1e-9);
    EXPECT_NEAR(p.color.blue, 0.5, 1e-9);
    EXPECT_NEAR(p.color.alpha, 0.75, 1e-9);
    EXPECT_NEAR(p.size, 15, 1e-9);
    // The configuration gives degrees but the particle holds radians: half of 180 degrees is pi /
    // 2.
    EXPECT_NEAR(p.rotation, std::numbers::pi / 2, 1e-9);
}

TEST(ParticleSystem, EmitsAtItsRateAndEachLivesItsLifespan)
{
    ParticleConfig c = everyFrame();
    c.maxParticles = 12; // six a second, one every tenth frame
    auto ps = running(c);
    frames(*ps, 9);
    EXPECT_EQ(ps->numParticles(), 0u);
    // Ten additions of a tenth can fall just short of 1 in floating point, yet the birth must come
    // on frame 10 and no later.
    frames(*ps, 1);
    EXPECT_EQ(ps->numParticles(), 1u) << "tenths of a second add up to a whole particle";
    frames(*ps, 50);
    EXPECT_EQ(ps->numParticles(), 6u);
    // Without the stop, new births would hide the first death. From frame 60, 69 more steps reach
    // frame 129, when the first particle is 119 steps old; the next step makes it 120.
    ps->stop();
    frames(*ps, 69);
    EXPECT_EQ(ps->numParticles(), 6u) << "the first, born on frame 10, has lived 119 frames";
    frames(*ps, 1);
    EXPECT_EQ(ps->numParticles(), 5u) << "two seconds are 120 frames";
}

TEST(ParticleSystem, NeverHoldsMoreThanItsMaximum)
{
    ParticleConfig c = everyFrame();
    c.maxParticles = 30;
    // Lifespans now range from 0.1 to 3.9 seconds. Births at 15 a second with a mean life of 2
    // seconds hover about 30, so chance alone would push past the limit; the test wants it reached
    // and never exceeded.
    c.lifespanVariance = 1.9; // long lives pile up
    auto ps = running(c);
    std::size_t most = 0;
    for (int i = 0; i < 600; ++i) {
        ps->advanceTime(FRAME);
        most = std::max(most, ps->numParticles());
    }
    EXPECT_EQ(most, 30u);
}

TEST(ParticleSystem, StoppedParticlesLiveOutTheirLives)
{
    auto ps = running(everyFrame());
    frames(*ps, 30);
    ps->stop();
    EXPECT_FALSE(ps->emitting());
    // At frame 90 the oldest particle is 89 steps old, under its 120. At frame 150 even the
    // youngest, born on frame 30, has had its 120.
    frames(*ps, 60);
    EXPECT_EQ(ps->numParticles(), 30u) << "none is born, none has died yet";
    frames(*ps, 60);
    EXPECT_EQ(ps->numParticles(), 0u);
    EXPECT_FALSE(ps->animating());

    ps->start();
    frames(*ps, 10);
    // With true, the living particles are dropped as well, instead of being left to finish.
    ps->stop(true);
    EXPECT_EQ(ps->numParticles(), 0u) << "cleared at once";

    ParticleConfig timed = everyFrame();
    // Half a second covers 30 births, after which emission ends by itself. At frame 60 the oldest
    // is 59 steps old, so all 30 are still there.
    timed.duration = 0.5;
    auto brief = running(timed);
    frames(*brief, 60);
    EXPECT_FALSE(brief->emitting());
    EXPECT_EQ(brief->numParticles(), 30u) << "half a second's worth";
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles)
{
    ParticleConfig c = everyFrame();
    c.speed = 50;
    c.speedVariance = 40;
    c.angleVariance = 180;
    c.sourcePositionVariance = {30, 30};
    c.startColorVariance = {0.5, 0.5, 0.5, 0};
    // Two generators with equal seeds, not one shared by both systems, since sharing would split a
    // single sequence between them.
    Random seven(7), sameSeven(7), eight(8);
    auto a = running(c, seven);
    auto b = running(c, sameSeven);
    auto other = running(c, eight);
    frames(*a, 40);
    frames(*b, 40);
    frames(*other, 40);
    ASSERT_EQ(a->numParticles(), b->numParticles());
    // Exact equality is right here: the same draws go through the same arithmetic in the same
    // order.
    for (std::size_t i = 0; i < a->numParticles(); ++i) {
        EXPECT_EQ(a->particles()[i].x, b->particles()[i].x);
        EXPECT_EQ(a->particles()[i].y, b->particles()[i].y);
        EXPECT_EQ(a->particles()[i].color, b->particles()[i].color);
    }
    EXPECT_NE(a->particles()[0].x, other->particles()[0].x);
}

TEST(ParticleSystem, DrawsTintedQuadsWithTheConfiguredBlend)
{
    struct Case {
        const char* name;
        int blendDestination;
        uint32_t expected;
    };
    for (Case k : {Case{"normal", 771, 0xFFFF0000u}, Case{"additive", 1, 0xFFFF00FFu}}) {
        ParticleConfig c = everyFrame();
        c.sourcePosition = {5, 5};
        c.startColor = c.finishColor = {1, 0, 0, 1};
        c.blendDestination = k.blendDestination;
        auto ps = running(c);
        // One step and a stop leave exactly one particle, still at the source. Its quad of size 2
        // about (5, 5) covers pixels 4 and 5, so 3 and 6 must keep the background.
        frames(*ps, 1);
        ps->stop();
        MemoryCanvas canvas(10, 10);
        canvas.clear(0xFF0000FF);
        ps->draw(canvas, Matrix{}, 1);
        EXPECT_EQ(canvas.draws, 1) << k.name;
        EXPECT_EQ(canvas.pixel(4, 4), k.expected) << k.name;
        EXPECT_EQ(canvas.pixel(5, 5), k.expected) << k.name;
        EXPECT_EQ(canvas.pixel(3, 3), 0xFF0000FFu) << k.name;
        EXPECT_EQ(canvas.pixel(6, 6), 0xFF0000FFu) << k.name;
    }
}

TEST(ParticleSystem, SparksOffTheCanvasOrTooFaintToChangeAPixelAreNotDrawn)
{
    struct Case {
        const char* name;
        double x, y, alpha;
        int draws;
    };
    // At x = 11 the quad spans 10 to 12 and only touches the canvas edge, yet it is still drawn.
    // Alpha 0.01 is 2.55 of 255 and shows, while 0.001 is 0.255 and rounds to nothing.
    for (Case k : {Case{"inside", 5, 5, 1, 1}, Case{"reaching in from the right", 11, 5, 1, 1},
                   Case{"far off the right", 40, 5, 1, 0}, Case{"far above", 5, -40, 1, 0},
                   Case{"faint but showing", 5, 5, 0.01, 1}, Case{"too faint", 5, 5, 0.001, 0}}) {
        ParticleConfig c = everyFrame();
        c.sourcePosition = {k.x, k.y};
        c.startColor = c.finishColor = {1, 1, 1, k.alpha};
        auto ps = running(c);
        frames(*ps, 1);
        ps->stop();
        MemoryCanvas canvas(10, 10);
        ps->draw(canvas, Matrix{}, 1);
        // The canvas counts calls, not changed pixels, so a count of 0 shows that the system
        // itself skipped the particle.
        EXPECT_EQ(canvas.draws, k.draws) << k.name;
    }
}

TEST(ParticleSystem, ASmallSparkOfALargeTextureKeepsItsTint)
{
    ParticleConfig c = everyFrame();
    c.sourcePosition = {5, 5};
    c.startSize = c.finishSize = 6; // a 200-pixel texture drawn 6 pixels wide
    c.startColor = c.finishColor = {0, 1, 0, 1};
    // Built directly because running supplies a 2-pixel texture. The scale is 6 / 200 = 0.03, and
    // the quad spans 2 to 8, which leaves pixel (0, 0) clear.
    auto ps = make<ParticleSystem>(c, make<GpuTexture>(BitmapData(200, 200, true, 0xFFFFFFFFu)), sharedRandom());
    ps->start();
    frames(*ps, 1);
    ps->stop();
    MemoryCanvas canvas(10, 10);
    ps->draw(canvas, Matrix{}, 1);
    EXPECT_EQ(canvas.pixel(5, 5), 0xFF00FF00u);
    EXPECT_EQ(canvas.pixel(0, 0), 0u);
}

TEST(ParticleSystem, SizeScalesTheTextureAndTheSystemMovesItsParticles)
{
    ParticleConfig c = everyFrame();
    c.startSize = c.finishSize = 4; // a 2-pixel texture drawn 4 pixels wide
    auto ps = running(c);
    frames(*ps, 1);
    ps->stop();
    // Set after the particle was born and with no further step, so the position has to take effect
    // at drawing. The quad then spans 3 to 7, covering pixels 3 to 6.
    EXPECT_TRUE(ps->setProperty("x", 5));
    EXPECT_TRUE(ps->setProperty("y", 5));
    // An unknown name is reported by the return value, without an exception.
    EXPECT_FALSE(ps->setProperty("colour", 1));
    MemoryCanvas canvas(10, 10);
    ps->draw(canvas, Matrix{}, 1);
    EXPECT_EQ(canvas.pixel(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.pixel(6, 6), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.pixel(2, 2), 0u);
    EXPECT_EQ(canvas.pixel(7, 7), 0u);
}

TEST(ParticleSystem, SettingsByNameReachTheEmitter)
{
    auto ps = running(everyFrame());
    // Set before the first step, so each particle is born with these values.
    EXPECT_TRUE(ps->setProperty("emitterX", 100));
    EXPECT_TRUE(ps->setProperty("emitterXVariance", 640));
    EXPECT_TRUE(ps->setProperty("emitterY", -80));
    frames(*ps, 100);
    auto [least, most] = std::minmax_element(ps->particles().begin(), ps->particles().end(),
                                             [](const Particle& a, const Particle& b) { return a.x < b.x; });
    EXPECT_GE(least->x, 100 - 640);
    EXPECT_LE(most->x, 100 + 640);
    // The possible range is 1280 wide; asking for more than half of it shows that the variance
    // reaches both sides of the centre.
    EXPECT_GT(most->x - least->x, 640) << "spread over the variance on either side";
    for (const Particle& p : ps->particles())
        EXPECT_EQ(p.y, -80);
}

TEST(AnimationClock, MovesWhatItHoldsUntilItDies)
{
    AnimationClock clock;
    auto kept = running(everyFrame());
    {
        // The clock does not keep its entries alive: when this system dies at the end of the
        // block, the size drops without a step or a call to remove.
        auto gone = running(everyFrame());
        clock.add(gone.get());
        clock.add(kept.get());
        clock.add(kept.get());
        EXPECT_EQ(clock.size(), 2u);
    }
    EXPECT_EQ(clock.size(), 1u);
    clock.advanceTime(FRAME);
    // A single birth also shows that adding the system twice did not make it step twice.
    EXPECT_EQ(kept->numParticles(), 1u);
    EXPECT_TRUE(clock.animating());
    clock.remove(kept.get());
    clock.advanceTime(FRAME);
    EXPECT_EQ(kept->numParticles(), 1u);
    // The removed system still has a living particle, but the clock answers only for what it
    // holds.
    EXPECT_FALSE(clock.animating());
}
