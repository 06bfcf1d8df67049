/*
 * Exercises the static GpuLayer from its start to destroy() on a headless platform, and then the
 * cutting of a large bitmap into tiles. The layer is prepared with init on the game sprite,
 * started with loadGpuLayer, and ready only after platform time has advanced; start() in the
 * fixture goes through these steps and attaches a Counter to the layer's events. Results are read
 * from the children of the GPU root, where the background picture lies lowest, and from the pixels
 * of its texture.
 */
#include "engine/display/GpuLayer.h"
#include "engine/display/BigImage.h"
#include "engine/display/Engine.h"
#include "engine/display/View.h"
#include "engine/support/TraceCapture.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuImage.h"
#include "platform/gpu/GpuStage.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using com::quorvane::display::BigImage;
using com::quorvane::display::Engine;
using com::quorvane::display::GpuLayer;
using com::quorvane::display::View;

namespace {

constexpr std::string_view RAIN = R"(<particleEmitterConfig>
  <maxParticles value="20"/><particleLifeSpan value="1"/><speed value="50"/><startParticleSize value="4"/>
</particleEmitterConfig>)";

// The drawn rectangle gives the sprite its size. The default colour reads back from a bitmap as
// 0xFFCC3322, with full alpha added.
platform::Ref<platform::Sprite> filled(double w, double h, uint32_t rgb = 0xCC3322)
{
    auto s = platform::make<platform::Sprite>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}

struct Counter : platform::Object {
    int completes = 0;
    int resizes = 0;
    // Starts at 1 so that the 0 expected later proves onComplete ran and read the limit.
    unsigned limitAtComplete = 1;
    void onComplete(platform::Event&)
    {
        ++completes;
        limitAtComplete = GpuLayer::bitmapSizeLimit();
    }
    void onResize(platform::Event&) { ++resizes; }
};

struct GpuLayerTest : ::testing::Test {
    // The size is a parameter so that the resize tests can run on stages of other heights.
    explicit GpuLayerTest(int width = 400, int height = 300)
        : platform(platform::testing::fixtureOptions(width, height), platform::Platform::Screen::Headless)
    {
        platform.stage().addChild(*game);
        // The engine view starts inside the game sprite, and the layer is expected to move it to
        // its overlay.
        game->addChild(engine->engineView());
    }

    /// Starts the layer as the application does: prepared first, started later.
    void start(bool withSize = true)
    {
        // The layer holds back its start while the game sprite has no size, so most tests give it
        // something to measure.
        if (withSize)
            game->addChild(filled(50, 50));
        GpuLayer::init(*game, 1, false, false);
        // The listeners go on before loadGpuLayer, so that the complete event can't be missed.
        GpuLayer::addEventListener(platform::Event::COMPLETE, counter.operator->(), &Counter::onComplete);
        GpuLayer::addEventListener(platform::Event::RESIZE, counter.operator->(), &Counter::onResize);
        GpuLayer::loadGpuLayer();
        // loadGpuLayer only begins the start; time has to pass before the layer is ready.
        platform.advance(50);
    }
    platform::GpuContainer& root() { return *platform.gpu().root(); }
    // Takes the lowest child of the GPU root. Returns null when the root is empty or when that
    // child is not an image, such as a particle system.
    platform::GpuImage* background()
    {
        return root().numChildren() ? dynamic_cast<platform::GpuImage*>(&root().childAt(0)) : nullptr;
    }

    // Declared first, so it is built before the engine and sprites that need it and destroyed
    // after them.
    platform::Platform platform;
    platform::Ref<Engine> engine = platform::make<Engine>();
    platform::Ref<platform::Sprite> game = platform::make<platform::Sprite>();
    platform::Ref<Counter> counter = platform::make<Counter>();
    enginetest::TraceCapture traces;
};

// Returns the message of the exception, or a fixed text when there is none, so a missing throw
// shows up as a readable mismatch.
std::string thrown(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "nothing thrown";
}

} // namespace

TEST_F(GpuLayerTest, StartsOnceAndKeepsTheEngineViewInTheOverlay)
{
    start();
    ASSERT_TRUE(GpuLayer::initialized());
    EXPECT_EQ(counter->completes, 1);
    EXPECT_EQ(counter->limitAtComplete, 0u) << "measured one tick after complete";
    platform.advance(50);
    EXPECT_EQ(GpuLayer::bitmapSizeLimit(), unsigned(platform::GpuTexture::MAX_SIZE));

    // The path from the stage down is nativeOverlay, nativeOverlayContainer, engine view.
    platform::DisplayObjectContainer* container = engine->engineView().parent();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->name(), "nativeOverlayContainer");
    EXPECT_EQ(container->parent()->name(), "nativeOverlay");
    EXPECT_EQ(container->parent()->parent(), &platform.stage());
    EXPECT_EQ(traces.count("-=* GPU layer info *=-"), 1);
    EXPECT_EQ(traces.count("***** "), 2);

    // A second start is refused with an exception and sends no further complete event.
    EXPECT_EQ(thrown([] { GpuLayer::loadGpuLayer(); }), "GPU layer already initialized");
    EXPECT_EQ(counter->completes, 1);
}

TEST_F(GpuLayerTest, WaitsForTheGameSpriteToHaveASize)
{
    start(false);
    // However long the wait, a game sprite without a size keeps the layer from starting. Once one
    // is added, the pending start goes through without another loadGpuLayer call.
    platform.advance(200);
    EXPECT_FALSE(GpuLayer::initialized());
    game->addChild(filled(10, 10));
    platform.advance(50);
    EXPECT_TRUE(GpuLayer::initialized());
    EXPECT_EQ(counter->completes, 1);
}

TEST_F(GpuLayerTest, AutoStartCoversTheGameUntilReady)
{
    auto own = filled(30, 30);
    game->addChild(own);
    // With the default arguments init starts the layer by itself, so no loadGpuLayer call follows.
    GpuLayer::init(*game);
    EXPECT_EQ(game->alpha(), 0);
    EXPECT_NE(&game->getChildAt(0), &engine->engineView());
    // The engine view, the test's own sprite and the cover make three. The game is also fully
    // transparent until the layer is ready.
    EXPECT_EQ(game->numChildren(), 3u);
    platform.advance(50);
    ASSERT_TRUE(GpuLayer::initialized());
    EXPECT_EQ(game->alpha(), 1);
    ASSERT_EQ(game->numChildren(), 1u) << "the cover went and the engine view moved to the overlay";
    EXPECT_EQ(&game->getChildAt(0), &own.get());
}

TEST_F(GpuLayerTest, ToFrontAndCleanFront)
{
    auto holder = platform::make<platform::Sprite>();
    auto panel = filled(10, 10);
    auto other = filled(10, 10);
    holder->addChild(panel);
    holder->addChild(other);
    game->addChild(holder);

    GpuLayer::init(*game, 1, false, false);
    GpuLayer::toFront(panel);
    EXPECT_EQ(panel->parent(), holder.operator->()) << "nothing moves before the layer is ready";
    // This runs init a second time, which is accepted as long as the layer has not started.
    start();
    GpuLayer::cleanFront(panel);
    EXPECT_EQ(holder->getChildIndex(panel), 0u) << "nothing was remembered before ready";

    GpuLayer::toFront(panel);
    EXPECT_EQ(panel->parent()->name(), "nativeOverlayContainer");
    GpuLayer::cleanFront(panel);
    EXPECT_EQ(panel->parent(), holder.operator->());
    // The holder had the panel at 0 and the other sprite at 1. Taking the panel out moves the
    // other one to 0, and the panel comes back after it, at 1.
    EXPECT_EQ(holder->getChildIndex(panel), 1u) << "back on top, not at its old index";
    // The panel's place was forgotten when it was put back, so a repeated call changes nothing.
    GpuLayer::cleanFront(panel);
    EXPECT_EQ(holder->getChildIndex(panel), 1u);
}

TEST_F(GpuLayerTest, UpdateBgDrawsThroughTheMatrixAndNullForgets)
{
    start();
    // The matrix decides the texture size: 100 by 50 scaled by 2 gives 200 by 100, and the last
    // pixel at (199, 99) is filled.
    GpuLayer::updateBg(filled(100, 50).operator->(), platform::Matrix::scaling(2, 2));
    ASSERT_NE(background(), nullptr);
    EXPECT_EQ(background()->texture().width(), 200);
    EXPECT_EQ(background()->texture().height(), 100);
    EXPECT_EQ(background()->texture().bitmap().getPixel32(199, 99), 0xFFCC3322u);

    auto extra = platform::make<platform::GpuImage>(background()->texture());
    GpuLayer::addToLayer(*extra);
    // A new background takes the bottom place again, so images added through addToLayer stay above
    // it.
    GpuLayer::updateBg(filled(10, 10).operator->());
    EXPECT_EQ(background()->texture().width(), 10) << "the new picture is at the bottom";
    EXPECT_EQ(root().childIndex(*extra), 1u);

    // Null removes the background only, and the added image remains. With no picture to fit,
    // resize then just warns and sends no event.
    GpuLayer::updateBg(nullptr);
    EXPECT_EQ(root().numChildren(), 1u);
    GpuLayer::resize(platform::Point{200, 100});
    EXPECT_EQ(traces.count("Warning: CONFIG::use_gpu_layer is set to TRUE"), 1);
    EXPECT_EQ(counter->resizes, 0);
}

TEST_F(GpuLayerTest, APictureShownAtItsSizeIsSharedAndAScaledOneDrawnAnew)
{
    start();
    auto picture = platform::make<platform::BitmapData>(30, 20, false, 0xFF336699);
    auto shown = platform::make<platform::Bitmap>(picture);
    // A matrix that only moves the picture needs no redrawing: the texture uses the same
    // BitmapData, and the shift is set on the image as y = -5.
    GpuLayer::updateBg(shown.operator->(), platform::Matrix::translation(0, -5));
    ASSERT_NE(background(), nullptr);
    EXPECT_EQ(&background()->texture().bitmap(), &picture.get()) << "copied";
    EXPECT_EQ(background()->y(), -5);
    // The bitmap belongs to others as well, so dropping the background must not dispose it.
    GpuLayer::updateBg(nullptr);
    EXPECT_FALSE(picture->disposed()) << "the picture's holders lost it with the layer's image";

    // Scaling forces a new bitmap, here 30 by 20 doubled to 60 by 40, and the source is left as it
    // was.
    GpuLayer::updateBg(shown.operator->(), platform::Matrix::scaling(2, 2));
    ASSERT_NE(background(), nullptr);
    EXPECT_NE(&background()->texture().bitmap(), &picture.get());
    EXPECT_EQ(background()->texture().width(), 60);
    EXPECT_EQ(background()->texture().bitmap().getPixel32(59, 39), 0xFF336699u);
}

TEST_F(GpuLayerTest, ResizeWithoutABackgroundOnlyWarns)
{
    GpuLayer::init(*game, 1, false, false);
    // Called once before the layer is ready and once when it is ready but has no background. Both
    // end in the same warning, hence the count of 2.
    GpuLayer::resize(platform::Point{200, 100});
    start();
    GpuLayer::resize(platform::Point{200, 100});
    EXPECT_EQ(traces.count("Warning: CONFIG::use_gpu_layer is set to TRUE, but the GPU layer was not initialized. "
                           "Can't resize."),
              2);
    EXPECT_EQ(counter->resizes, 0);
}

// The opaque rows are where the picture should lie within the bitmap; rows above or below them
// must be fully transparent.
struct ResizeCase {
    int stageHeight;
    double offset; // the engine's vertical shift of the view
    int bitmapHeight;
    int firstOpaqueRow;
    int lastOpaqueRow;
};

class GpuLayerResize : public GpuLayerTest, public ::testing::WithParamInterface<ResizeCase> {
public:
    // The test parameter is already set when the fixture is constructed, so it can choose the
    // stage height here.
    GpuLayerResize() : GpuLayerTest(400, GetParam().stageHeight) {}
};

TEST_P(GpuLayerResize, FillsTheWidthAndShowsTheWholeHeight)
{
    const ResizeCase& c = GetParam();
    start();
    View::setResizeViewOffset(c.offset);
    // Vector art, and a room's picture, which is scaled straight into the texture.
    auto photo = platform::make<platform::Bitmap>(
        platform::RefPtr<platform::BitmapData>(platform::make<platform::BitmapData>(200, 100, false, 0xFFCC3322u)),
        true);
    const platform::Ref<platform::DisplayObject> pictures[] = {filled(200, 100), photo};
    int resizes = 0;
    // Two kinds of picture and two ways of setting them give four passes, which must all end in
    // the same result.
    for (const platform::Ref<platform::DisplayObject>& bg : pictures) {
        for (bool inOne : {false, true}) {
            if (inOne) {
                GpuLayer::updateBgAndResize(*bg, platform::Point{200, 100});
            } else {
                GpuLayer::updateBg(bg.operator->());
                GpuLayer::resize(platform::Point{200, 100});
            }
            SCOPED_TRACE(inOne ? "updateBgAndResize" : "updateBg, then resize");
            // One resize event per pass, also when a single call sets the picture and resizes.
            EXPECT_EQ(counter->resizes, ++resizes);
            EXPECT_EQ(root().numChildren(), 1u) << "one picture at a time";
            // The viewport follows the stage and not the picture, whose bitmap can be higher or
            // lower than the stage.
            EXPECT_EQ(platform.gpu().viewport(), (platform::Rectangle{0, 0, 400, double(c.stageHeight)}));
            const platform::BitmapData& picture = background()->texture().bitmap();
            EXPECT_EQ(picture.width(), 400);
            EXPECT_EQ(picture.height(), c.bitmapHeight);
            // The shift leaves only the alpha byte. The edge rows are checked for being opaque,
            // and the colour is checked in the middle.
            EXPECT_EQ(picture.getPixel32(399, c.firstOpaqueRow) >> 24, 0xFFu);
            EXPECT_EQ(picture.getPixel32(0, c.lastOpaqueRow) >> 24, 0xFFu);
            EXPECT_EQ(picture.getPixel32(200, (c.firstOpaqueRow + c.lastOpaqueRow) / 2), 0xFFCC3322u);
            // Guarded because there is no row above when the picture begins at row 0; the check
            // below the picture is guarded in the same way.
            if (c.firstOpaqueRow > 0) {
                EXPECT_EQ(picture.getPixel32(10, c.firstOpaqueRow - 1), 0u);
            }
            if (c.lastOpaqueRow < c.bitmapHeight - 1) {
                EXPECT_EQ(picture.getPixel32(10, c.lastOpaqueRow + 1), 0u);
            }
        }
    }
}

// The 200 by 100 picture is doubled to fill the width of 400, so it is 200 rows high. An offset of
// -200 moves it down to rows 200 to 399 of a bitmap 400 high. An offset of 50 moves it up, so rows
// 0 to 149 are filled and the last 50 stay clear.
INSTANTIATE_TEST_SUITE_P(Screens, GpuLayerResize,
                         ::testing::Values(ResizeCase{200, 0, 200, 0, 199},      // the design's shape
                                           ResizeCase{600, -200, 400, 200, 399}, // taller: moved down, all shown
                                           ResizeCase{100, 50, 200, 0, 149}));   // shorter: moved up

TEST_F(GpuLayerTest, ScaledBitmapShowsTheViewSize)
{
    // The result is the object's size divided by the view ratio: 100 / 0.5 = 200 and 50 / 0.5 =
    // 100.
    View::setResizeViewRatio({0.5, 0.5});
    auto obj = filled(100, 50);
    auto picture = GpuLayer::displayObjectToScaledBitmapdata(*obj);
    EXPECT_EQ(picture->width(), 200);
    EXPECT_EQ(picture->height(), 100);
    // The object itself is scaled for this and keeps that scale after the call.
    EXPECT_EQ(obj->scaleX(), 2);
    EXPECT_EQ(picture->getPixel32(199, 99), 0xFFCC3322u);

    // A class whose instances are plain objects and not display objects, to reach the failure path
    // of the overload that takes a class.
    const platform::Class& notDrawable = platform::ClassRegistry::global().add(
        "test::NotDrawable", &platform::objectClassInfo(), [](const platform::Class& self, const platform::Value*) {
            auto o = platform::make<platform::Object>();
            o->setObjectClass(self);
            return platform::RefPtr<platform::Object>(o);
        });
    EXPECT_THROW((void)GpuLayer::displayObjectToScaledBitmapdata(notDrawable), std::invalid_argument);
    EXPECT_EQ(traces.count("Error: [class NotDrawable]"), 1);
    // The registry is global, so the class is taken out again to keep it from later tests.
    platform::ClassRegistry::global().remove("test::NotDrawable");
}

TEST_F(GpuLayerTest, ParticleSystemsById)
{
    GpuLayer::init(*game, 1, false, false);
    platform::BitmapData dot(4, 4, true, 0xFFFFFFFF);
    // A system created before the layer is ready is dropped and not queued, so it can't be found
    // after the start.
    GpuLayer::createParticleSystem(RAIN, dot, "early");
    start();
    EXPECT_EQ(GpuLayer::getParticleSystem("early"), nullptr);

    GpuLayer::createParticleSystem(RAIN, dot, "rain", {{"x", 30}, {"scaleX", 0.5}, {"emitterXVariance", 640}});
    GpuLayer::createParticleSystem(RAIN, dot, "snow");
    platform::ParticleSystem* rain = GpuLayer::getParticleSystem("rain");
    platform::ParticleSystem* snow = GpuLayer::getParticleSystem("snow");
    ASSERT_TRUE(rain && snow);
    EXPECT_EQ(rain->x(), 30);
    EXPECT_EQ(rain->scaleX(), 0.5);
    EXPECT_EQ(&root().childAt(root().numChildren() - 1), snow) << "added on top";

    GpuLayer::stopEmitter("rain");
    // An unknown id is ignored without an error.
    GpuLayer::stopEmitter("none");
    EXPECT_FALSE(rain->emitting());
    // Pausing stops the emitting and takes the systems off the clock, but what is on screen stays
    // visible.
    GpuLayer::pause();
    EXPECT_FALSE(snow->emitting());
    EXPECT_FALSE(platform.gpu().clock().contains(*snow));
    EXPECT_TRUE(snow->visible());
    GpuLayer::resume();
    EXPECT_TRUE(rain->emitting()) << "a stopped emitter emits again";
    EXPECT_TRUE(snow->emitting());
    EXPECT_TRUE(platform.gpu().clock().contains(*rain));

    // With true the system is also hidden and its particles are cleared.
    GpuLayer::pauseParticleSystem("snow", true);
    EXPECT_FALSE(snow->visible());
    EXPECT_EQ(snow->numParticles(), 0u);

    GpuLayer::removeParticleSystem("rain");
    // Removing the same id twice, or one that never existed, does nothing.
    GpuLayer::removeParticleSystem("rain");
    GpuLayer::removeParticleSystem("never");
    EXPECT_EQ(GpuLayer::getParticleSystem("rain"), nullptr);
    GpuLayer::destroy();
    EXPECT_EQ(GpuLayer::getParticleSystem("snow"), nullptr);
}

TEST_F(GpuLayerTest, ResizingStateAndContextRecreation)
{
    EXPECT_FALSE(GpuLayer::isResizing());
    start();
    EXPECT_FALSE(GpuLayer::isResizing());
    // A viewport without height is what the layer reports as resizing.
    platform.gpu().setViewport({0, 0, 400, 0});
    EXPECT_TRUE(GpuLayer::isResizing());

    // Stopping and starting the GPU stage gives it a new context. The layer answers with a resize
    // event, even though no background is set, and does not complete a second time.
    platform.gpu().stop();
    platform.gpu().start();
    platform.advance(50);
    EXPECT_EQ(counter->resizes, 1) << "a new context counts as a resize";
    EXPECT_EQ(counter->completes, 1);
}

TEST_F(GpuLayerTest, RefreshModeCopiesTheGameIntoTheBackgroundEachFrame)
{
    auto art = filled(40, 40);
    game->addChild(art);
    // The first true turns on the refresh mode, in which the game is drawn into the background
    // again as time advances.
    GpuLayer::init(*game, 0.5, true, false);
    GpuLayer::loadGpuLayer();
    platform.advance(50);
    ASSERT_NE(background(), nullptr);
    const platform::GpuTexture& picture = background()->texture();
    EXPECT_EQ(picture.width(), 400);
    EXPECT_EQ(picture.height(), 300);
    // The art covers 0 to 39 in both directions, so (30, 30) is filled and (60, 30) is clear.
    EXPECT_EQ(picture.bitmap().getPixel32(30, 30), 0xFFCC3322u);
    EXPECT_EQ(picture.bitmap().getPixel32(60, 30), 0u);

    uint64_t version = picture.version();
    art->setX(100);
    platform.advance(50);
    EXPECT_EQ(&background()->texture(), &picture) << "later frames upload into the same texture";
    EXPECT_GT(picture.version(), version);
    // Moved to x = 100 the art covers columns 100 to 139, so column 130 is now filled.
    EXPECT_EQ(picture.bitmap().getPixel32(130, 30), 0xFFCC3322u);

    GpuLayer::destroy();
    art->setX(200);
    // The version is read after destroy(), so only an upload that comes later could make the check
    // fail.
    version = picture.version();
    platform.advance(50);
    EXPECT_EQ(picture.version(), version) << "destroy stops the copying";
}

TEST(BigImage, CutsIntoTilesRowByRow)
{
    platform::Platform p(platform::testing::fixtureOptions(), platform::Platform::Screen::Headless);
    platform::BitmapData source(5000, 3000, true, 0);
    // The marked pixel lies in the third column and second row of tiles, at (10, 5) within that
    // tile, which is index 5.
    source.setPixel32(4096 + 10, 2048 + 5, 0xFF00FF00);
    BigImage image(source, {2048, 2048});
    const auto& blocks = image.getBlocks();
    ASSERT_EQ(blocks.size(), 6u);
    const double xs[] = {0, 2048, 4096};
    const int widths[] = {2048, 2048, 904};
    // 5000 = 2048 + 2048 + 904 and 3000 = 2048 + 952, so the last column and row are smaller
    // instead of padded. i % 3 is the column, and the first three tiles form the top row.
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blocks[i]->x(), xs[i % 3]);
        EXPECT_EQ(blocks[i]->y(), i < 3 ? 0 : 2048);
        EXPECT_EQ(blocks[i]->texture().width(), widths[i % 3]);
        EXPECT_EQ(blocks[i]->texture().height(), i < 3 ? 2048 : 952);
    }
    EXPECT_EQ(blocks[5]->texture().bitmap().getPixel32(10, 5), 0xFF00FF00u);
    EXPECT_EQ(image.numChildren(), 6u);

    // dispose() empties the list, so one tile is held here to see that its texture was disposed
    // too.
    platform::Ref<platform::GpuImage> last = blocks[5];
    image.dispose();
    EXPECT_TRUE(image.getBlocks().empty());
    EXPECT_EQ(image.numChildren(), 0u);
    EXPECT_TRUE(last->texture().disposed());
}
