/*
 * Exercises the GPU stage and the things it draws against a canvas in memory whose pixels can be
 * read back. Starting the stage only asks for a context; the root can be used once the loop has
 * settled, so most stage tests begin with ready(). From then on, changes to the tree or its
 * textures ask for a redraw and draw() settles that request. Particle systems move with the
 * stage's clock and keep the loop awake while they have work. The texture and container tests need
 * neither loop nor context.
 */
#include "platform/gpu/GpuStage.h"
#include "platform/gpu/GpuImage.h"
#include "platform/gpu/ParticleSystem.h"

#include "platform/gpu/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Colours are 0xAARRGGBB, all three fully opaque.
constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;

Ref<GpuTexture> solid(int w, int h, uint32_t argb) { return make<GpuTexture>(BitmapData(w, h, true, argb)); }

Ref<GpuImage> image(int w, int h, uint32_t argb, double x = 0, double y = 0)
{
    auto i = make<GpuImage>(solid(w, h, argb));
    i->setPosition(x, y);
    return i;
}

// Counts how often it is told of reaching a stage. It listens from its constructor, so the first
// time cannot be missed.
struct Root : GpuContainer {
    void onStage(Event&) { ++added; }
    Root() { addEventListener(Event::ADDED_TO_STAGE, this, &Root::onStage); }
    int added = 0;
};

struct Fixture : ::testing::Test {
    VirtualClock clock;
    Loop loop{clock};
    Ref<GpuStage> stage = make<GpuStage>(loop, 8, 8);
    MemoryCanvas canvas{8, 8};

    // The settle() is needed: right after start() the root is still null, and the dereference
    // would fail.
    GpuContainer& ready()
    {
        stage->start();
        loop.settle();
        return *stage->root();
    }
};

using GpuStageTest = Fixture;

// Two particles at most, living 2 seconds each, come to one new particle a second, the rate that
// the counts in the tests build on.
ParticleConfig oneParticleASecond()
{
    ParticleConfig c;
    c.maxParticles = 2;
    c.lifespan = 2;
    c.startSize = c.finishSize = 2;
    return c;
}

} // namespace

TEST_F(GpuStageTest, ContextBecomesReadyOnALaterTurnWithTheRootItWasGiven)
{
    int contexts = 0;
    stage->addEventListener(Event::CONTEXT3D_CREATE, nullptr, [&](Event&) { ++contexts; });
    Root* made = nullptr;
    // The factory does not run inside start(), so made stays null until the loop settles. The bare
    // pointer stays good afterwards because the stage holds the root.
    stage->start([&] {
        auto r = make<Root>();
        made = &r.get();
        return Ref<GpuContainer>(r);
    });
    EXPECT_FALSE(stage->ready());
    EXPECT_EQ(stage->root(), nullptr);
    loop.settle();
    ASSERT_TRUE(stage->ready());
    EXPECT_EQ(stage->root(), made);
    EXPECT_EQ(made->added, 1);
    EXPECT_EQ(made->stage(), &stage.get());
    stage->start(); // already there: nothing new
    loop.settle();
    EXPECT_EQ(contexts, 1);

    made->addChild(image(2, 2, RED));
    // Stopping gives up the context but not the tree: the image added just before is drawn again
    // after the restart, without being added anew.
    stage->stop();
    EXPECT_FALSE(stage->ready());
    EXPECT_FALSE(stage->needsRedraw());
    stage->draw(canvas);
    EXPECT_EQ(canvas.draws, 0) << "no context, no drawing";
    stage->start();
    // A restart waits for a later turn just as the first start did.
    EXPECT_FALSE(stage->ready());
    loop.settle();
    EXPECT_TRUE(stage->ready());
    EXPECT_EQ(contexts, 2) << "a new context is announced again";
    EXPECT_EQ(made->added, 1) << "the root and its tree stay";
    EXPECT_EQ(stage->root(), made);
    EXPECT_TRUE(stage->needsRedraw());
    stage->draw(canvas);
    EXPECT_EQ(canvas.pixel(1, 1), RED);
}

TEST_F(GpuStageTest, DrawsTheBackgroundThenChildrenBottomFirst)
{
    GpuContainer& root = ready();
    stage->setBackground(solid(8, 8, RED));
    auto green = image(4, 4, GREEN, 1, 1);
    // Green covers 1 to 4 and blue 3 to 6 on both axes, so they overlap at 3 and 4. Pixel (4, 4)
    // therefore tells which one is on top.
    auto blue = image(4, 4, BLUE, 3, 3);
    root.addChild(green);
    root.addChild(blue);
    stage->draw(canvas);
    EXPECT_EQ(canvas.pixel(0, 0), RED);
    EXPECT_EQ(canvas.pixel(2, 2), GREEN);
    EXPECT_EQ(canvas.pixel(4, 4), BLUE);

    // Index 0 is the bottom, so blue goes beneath green and shows only where green does not reach.
    root.setChildIndex(*blue, 0);
    stage->draw(canvas);
    EXPECT_EQ(canvas.pixel(4, 4), GREEN);
    EXPECT_EQ(canvas.pixel(6, 6), BLUE);

    green->setVisible(false);
    blue->setAlpha(0.5);
    canvas.clear(0);
    stage->draw(canvas);
    EXPECT_EQ(canvas.pixel(2, 2), RED);
    // Half of red's 255 and half of blue's 255 each round to 0x80, and the result stays opaque.
    EXPECT_EQ(canvas.pixel(6, 6), 0xFF800080u) << "half blue over red";
}

TEST_F(GpuStageTest, PlacesScalesAndTurnsImagesAboutTheirPivot)
{
    GpuContainer& root = ready();
    auto bar = image(4, 2, GREEN); // 4 wide, 2 high
    // (2, 1) is the middle of the 4 by 2 bar in its own pixels, so position, turn and scale all
    // act about the bar's centre.
    bar->setPivot({2, 1});
    bar->setPosition(4, 4);
    bar->setRotation(std::numbers::pi / 2); // now 2 wide, 4 high, centred on (4, 4)
    root.addChild(bar);
    stage->draw(canvas);
    // The turned bar covers columns 3 and 4 and rows 2 to 5. The two clear pixels checked lie just
    // left and right of it.
    EXPECT_EQ(canvas.pixel(3, 2), GREEN);
    EXPECT_EQ(canvas.pixel(4, 5), GREEN);
    EXPECT_EQ(canvas.pixel(2, 4), 0u);
    EXPECT_EQ(canvas.pixel(5, 4), 0u);

    bar->setRotation(0);
    // Half of 4 wide is 2, with the height still 2, so columns 3 and 4 and rows 3 and 4 are filled
    // around the same centre.
    bar->setScaleX(0.5);
    canvas.clear(0);
    stage->draw(canvas);
    EXPECT_EQ(canvas.pixel(3, 3), GREEN);
    EXPECT_EQ(canvas.pixel(4, 4), GREEN);
    EXPECT_EQ(canvas.pixel(2, 4), 0u);
    EXPECT_EQ(canvas.pixel(5, 4), 0u);
}

TEST_F(GpuStageTest, ViewportAndDrawScaleMapTheStageOntoTheCanvas)
{
    MemoryCanvas big(40, 40);
    GpuContainer& root = ready();
    stage->setViewport({5, 0, 16, 16}); // the 8x8 stage at twice its size, 5 pixels in
    root.addChild(image(1, 1, GREEN, 1, 1));
    stage->draw(big, 2); // and all of it twice again
    // stage x 1 -> viewport 5 + 2 -> canvas 14; one stage pixel is four canvas pixels
    for (int x : {14, 17})
        for (int y : {4, 7})
            EXPECT_EQ(big.pixel(x, y), GREEN) << x << "," << y;
    // Rows go 1 -> 2 -> 4, as the viewport has no y offset, so the square is columns 14 to 17 and
    // rows 4 to 7. These three pixels lie just outside it.
    EXPECT_EQ(big.pixel(13, 4), 0u);
    EXPECT_EQ(big.pixel(18, 4), 0u);
    EXPECT_EQ(big.pixel(14, 8), 0u);
}

TEST_F(GpuStageTest, SaysWhenItsPictureChanged)
{
    EXPECT_FALSE(stage->needsRedraw()) << "nothing to draw before the context";
    GpuContainer& root = ready();
    auto tex = solid(2, 2, RED);
    auto img = make<GpuImage>(tex);
    root.addChild(img);
    EXPECT_TRUE(stage->needsRedraw());
    // Drawing answers the request for a redraw. Each later step draws first, so that the next
    // check sees the effect of one change alone.
    stage->draw(canvas);
    EXPECT_FALSE(stage->needsRedraw());

    img->setX(1);
    EXPECT_TRUE(stage->needsRedraw()) << "moved";
    stage->draw(canvas);
    img->setX(1);
    EXPECT_FALSE(stage->needsRedraw()) << "the same value again";

    // The upload goes to the texture, not to the image, yet the stage notices because an image on
    // it shows that texture.
    tex->upload(BitmapData(2, 2, true, BLUE));
    EXPECT_TRUE(stage->needsRedraw()) << "new pixels";
    stage->draw(canvas);
    EXPECT_EQ(canvas.pixel(1, 0), BLUE);

    auto loose = image(1, 1, GREEN);
    loose->setX(3);
    EXPECT_FALSE(stage->needsRedraw()) << "not on the stage";
    root.addChild(loose);
    EXPECT_TRUE(stage->needsRedraw());
    stage->draw(canvas);
    // The draw just before cleared the request, so removal has to raise one of its own.
    root.removeChild(*loose);
    EXPECT_TRUE(stage->needsRedraw()) << "taken off";
}

TEST_F(GpuStageTest, WantsFramesOnlyWhileSomethingMovesAndItIsNotPaused)
{
    GpuContainer& root = ready();
    int frames = 0;
    // The first function is the frame itself and the second tells the loop whether to run another.
    // Time moves before the check for a redraw, so that a frame draws what it has just moved.
    loop.setFrameHandler(
        [&] {
            ++frames;
            stage->advanceFrame();
            if (stage->needsRedraw())
                stage->draw(canvas);
        },
        [&] { return stage->wantsFrames(); });
    loop.advance(1000);
    EXPECT_EQ(frames, 1) << "the one frame that drew the new root";
    // A negative nextDue() means that nothing is scheduled.
    EXPECT_LT(loop.nextDue(), 0) << "a still layer lets the loop sleep";

    Random rng;
    auto ps = make<ParticleSystem>(oneParticleASecond(), solid(2, 2, RED), rng);
    root.addChild(ps);
    // A system made by hand needs both steps, into the tree to be drawn and onto the clock to age.
    // createParticleSystem() does both itself.
    stage->clock().add(ps.get());
    ps->start();
    loop.advance(1000);
    EXPECT_GE(frames, 60);
    EXPECT_EQ(ps->numParticles(), 1u);

    stage->pause();
    int pausedAt = frames;
    auto before = ps->particles()[0].age;
    loop.advance(1000);
    // One more frame is allowed for, as it may already be due when the pause comes.
    EXPECT_LE(frames, pausedAt + 1);
    EXPECT_EQ(ps->particles()[0].age, before) << "nothing moves while paused";

    stage->resume();
    loop.advance(100);
    EXPECT_GT(ps->particles()[0].age, before);
    ps->stop();
    // Three seconds outlast the 2 second lifespan, so the last particles are gone, and with
    // emission stopped the stage wants no more frames.
    loop.advance(3000);
    EXPECT_EQ(ps->numParticles(), 0u);
    EXPECT_FALSE(stage->wantsFrames());
    EXPECT_LT(loop.nextDue(), 0);
}

TEST_F(GpuStageTest, KeepsParticleSystemsByTheirIds)
{
    Random rng;
    ParticleConfig c = oneParticleASecond();
    // Creating a system needs the root, which is there once the context is ready. This is a
    // logic_error, unlike the invalid_argument for an id in use.
    EXPECT_THROW(stage->createParticleSystem("rain", c, solid(2, 2, RED), rng), std::logic_error) << "not ready";
    GpuContainer& root = ready();
    root.addChild(image(1, 1, GREEN));
    ParticleSystem& rain = stage->createParticleSystem("rain", c, solid(2, 2, RED), rng, {640, -100});
    ParticleSystem& snow = stage->createParticleSystem("snow", c, solid(2, 2, BLUE), rng);
    EXPECT_THROW(stage->createParticleSystem("rain", c, solid(2, 2, RED), rng), std::invalid_argument);
    EXPECT_EQ(stage->particleSystem("rain"), &rain);
    EXPECT_EQ(rain.x(), 640);
    EXPECT_EQ(rain.y(), -100);
    EXPECT_EQ(root.childIndex(rain), 1u) << "on top of what was there";
    EXPECT_EQ(root.childIndex(snow), 2u);
    EXPECT_TRUE(rain.emitting());
    EXPECT_TRUE(stage->clock().contains(rain));
    EXPECT_TRUE(stage->wantsFrames());

    // Frames are stepped directly here, without the loop. Sixty of them make a second, enough for
    // one particle at this rate.
    for (int i = 0; i < 60; ++i)
        stage->advanceFrame();
    ASSERT_EQ(rain.numParticles(), 1u);
    stage->stopEmitter("rain");
    stage->stopEmitter("hail"); // unknown: nothing
    EXPECT_FALSE(rain.emitting());
    EXPECT_EQ(rain.numParticles(), 1u) << "what is out finishes";

    // The reference keeps the system alive after the stage drops it, so that its state can be
    // looked at below.
    Ref<ParticleSystem> kept = rain;
    stage->removeParticleSystem("rain");
    // Removing an id that is already gone does nothing.
    stage->removeParticleSystem("rain");
    EXPECT_EQ(stage->particleSystem("rain"), nullptr);
    EXPECT_EQ(kept->parent(), nullptr);
    // Removal clears the particles at once, whereas stopEmitter() lets those that are out live on.
    EXPECT_EQ(kept->numParticles(), 0u);
    EXPECT_FALSE(stage->clock().contains(*kept));
    stage->createParticleSystem("rain", c, solid(2, 2, RED), rng); // the id is free again
    stage->removeParticleSystem("rain");
    stage->removeParticleSystem("snow");
    EXPECT_FALSE(stage->wantsFrames());
}

TEST(GpuTexture, CopiesItsPictureAndRefusesWhatItCannotHold)
{
    BitmapData source(2, 2, true, RED);
    GpuTexture tex(source);
    // Changing the source after the texture was made must not show in the texture.
    source.setPixel32(0, 0, BLUE);
    EXPECT_EQ(tex.bitmap().getPixel32(0, 0), RED);

    // An upload must match the texture's own size; 3 by 2 does not fit 2 by 2.
    EXPECT_THROW(tex.upload(BitmapData(3, 2)), std::invalid_argument);
    // Caught by hand because the message is checked too: it has to name the limit.
    try {
        GpuTexture tooWide(BitmapData(GpuTexture::MAX_SIZE + 1, 1));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("limit of 4096x4096"), std::string::npos) << e.what();
    }
    tex.dispose();
    EXPECT_TRUE(tex.disposed());
    EXPECT_THROW(tex.upload(source), std::logic_error);
}

TEST(GpuContainer, KeepsEachChildInOneParent)
{
    auto a = make<GpuContainer>();
    auto b = make<GpuContainer>();
    auto child = image(1, 1, RED);
    auto other = image(1, 1, RED);
    a->addChild(child);
    a->addChild(other);
    // Adding a child elsewhere takes it out of its old parent, so a is left with one.
    b->addChild(child);
    EXPECT_EQ(child->parent(), b.operator->());
    EXPECT_EQ(a->numChildren(), 1u);

    // With one child in a, the valid places are 0 and 1. The index is checked before the child
    // leaves b, so a failed call changes nothing.
    EXPECT_THROW(a->addChildAt(child, 2), std::out_of_range);
    EXPECT_EQ(child->parent(), b.operator->()) << "a refused move leaves it where it was";
    a->addChildAt(child, 0);
    EXPECT_EQ(a->childIndex(*child), 0u);
    a->addChild(child); // to the top of its own parent
    EXPECT_EQ(a->childIndex(*child), 1u);

    b->addChild(a);
    // b already holds a, so putting b into a would close a circle in the tree.
    EXPECT_THROW(a->addChild(b), std::invalid_argument);
    // contains() looks through the whole subtree: the child sits in a, which sits in b.
    // removeChild() acts on direct children alone and ignores this one.
    EXPECT_TRUE(b->contains(*child));
    b->removeChild(*child); // not b's own child
    EXPECT_EQ(child->parent(), a.operator->());
    child->removeFromParent();
    EXPECT_EQ(child->parent(), nullptr);
}

// An image at y = -2 puts texture rows 2 to 9 on the canvas, so a clear pixel in row 11 does no
// harm while one in row 9 shows in canvas row 7. A 10 by 10 image at -0.5 spans -0.5 to 9.5 and
// still covers 0 to 8.
TEST_F(GpuStageTest, CoversTheCanvasOnlyWithAnOpaqueBottomImageOverAllOfIt)
{
    struct Case {
        const char* name;
        int width, height;
        double x, y, alpha;
        int holeX, holeY; // a clear pixel in the texture, or -1
        bool covers;
    };
    const Case cases[] = {
        {"exactly the canvas", 8, 8, 0, 0, 1, -1, -1, true},
        {"larger, hole outside the canvas", 10, 12, 0, -2, 1, 5, 11, true},
        {"hole inside the canvas", 10, 12, 0, -2, 1, 5, 9, false},
        {"one column short", 7, 8, 0, 0, 1, -1, -1, false},
        {"moved off the top row", 8, 8, 0, 1, 1, -1, -1, false},
        {"half-way placed", 10, 10, -0.5, -0.5, 1, -1, -1, true},
        {"faded", 8, 8, 0, 0, 0.5, -1, -1, false},
    };
    GpuContainer& root = ready();
    for (const Case& c : cases) {
        BitmapData picture(c.width, c.height, true, RED);
        if (c.holeX >= 0)
            picture.setPixel32(c.holeX, c.holeY, 0);
        auto bottom = make<GpuImage>(make<GpuTexture>(picture));
        bottom->setPosition(c.x, c.y);
        bottom->setAlpha(c.alpha);
        root.addChildAt(bottom, 0);
        EXPECT_EQ(stage->coversOpaquely(canvas), c.covers) << c.name;
        // Taken out again so that the next case is tested against its own image and not a
        // leftover.
        root.removeChild(*bottom);
    }
    EXPECT_FALSE(stage->coversOpaquely(canvas)) << "nothing at the bottom";
    root.addChild(image(8, 8, BLUE));
    root.addChild(image(8, 8, GREEN));
    EXPECT_TRUE(stage->coversOpaquely(canvas)) << "the bottom image counts, not the top one";
    EXPECT_FALSE(stage->coversOpaquely(canvas, 0.5)) << "drawn at half the size, it covers a quarter";
}
