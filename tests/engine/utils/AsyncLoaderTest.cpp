/*
 * Checks the loading animation that is driven by static show and hide calls. These calls are only
 * requests carried out on a later turn, so the tests make them, advance the platform and then
 * search a container's children for the animation. It sits centred on the stage, or in the native
 * overlay once the GPU layer is ready, and one instance is reused between showings. Init has to
 * come first, as it supplies the graphic and the stage.
 */
#include "engine/utils/AsyncLoader.h"
#include "engine/display/Engine.h"
#include "engine/display/GpuLayer.h"
#include "engine/support/TestGraphics.h"
#include "engine/support/TraceCapture.h"

#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

using com::quorvane::display::Engine;
using com::quorvane::display::GpuLayer;
using com::quorvane::utils::AsyncLoader;

namespace {

struct AsyncLoaderTest : ::testing::Test {
    platform::Platform platform{platform::testing::fixtureOptions(400, 300), platform::Platform::Screen::Headless};
    platform::Ref<Engine> engine = platform::make<Engine>();
    platform::Stage& stage = platform.stage();
    // A 40 by 40 clip, so the centre of a 400 by 300 screen puts it at (180, 130).
    const platform::Class& busy = enginetest::graphicClass("Busy_GD", {"spin"}, 2);
    enginetest::TraceCapture traces;

    /// The animation, found as the one on the stage or in the overlay.
    AsyncLoader* shown(platform::DisplayObjectContainer& in) const
    {
        // Looks at direct children only and returns the first match, or null.
        for (std::size_t i = 0; i < in.numChildren(); ++i)
            if (auto* a = dynamic_cast<AsyncLoader*>(&in.getChildAt(i)))
                return a;
        return nullptr;
    }
    // Counts the stage's direct children only, so an animation sitting in the overlay gives 0.
    std::size_t countShown() const
    {
        std::size_t n = 0;
        for (std::size_t i = 0; i < stage.numChildren(); ++i)
            n += dynamic_cast<AsyncLoader*>(&stage.getChildAt(i)) != nullptr;
        return n;
    }
};

} // namespace

TEST_F(AsyncLoaderTest, BeforeInitFailsOnTheNextTurn)
{
    AsyncLoader::show();
    AsyncLoader::hide();
    EXPECT_EQ(traces.count("Error: "), 0) << "not at the call";
    platform.advance(20);
    // Two errors, one for the show and one for the hide.
    EXPECT_EQ(traces.count("Error: uncaught: AsyncLoader was not initialized, please do so using 'AsyncLoader.init()'"),
              2);
}

TEST_F(AsyncLoaderTest, OffsetIsUndoneByHide)
{
    AsyncLoader::init(busy, stage);
    AsyncLoader::show(platform::Point{10, 20});
    EXPECT_EQ(countShown(), 0u) << "shown on the next turn";
    platform.advance(20);
    AsyncLoader* a = shown(stage);
    ASSERT_NE(a, nullptr);
    // The centred position (180, 130) plus the offset (10, 20) gives (190, 150).
    EXPECT_EQ(a->x(), 190);
    EXPECT_EQ(a->y(), 150);
    EXPECT_EQ(&stage.getChildAt(stage.numChildren() - 1), a) << "on top";

    // Both requests are queued in the same turn and take effect in order. The same object returns
    // at the plain centre, so the earlier offset has not stuck.
    AsyncLoader::hide();
    AsyncLoader::show();
    platform.advance(20);
    ASSERT_EQ(shown(stage), a);
    EXPECT_EQ(a->x(), 180);
    EXPECT_EQ(a->y(), 130);
}

TEST_F(AsyncLoaderTest, RepeatedRequestsShowOnceAndHideQuietly)
{
    AsyncLoader::init(busy, stage);
    // Hiding what was never shown must leave no error in the traces.
    AsyncLoader::hide();
    platform.advance(20);
    AsyncLoader::show(platform::Point{5, 5});
    AsyncLoader::show(platform::Point{5, 5});
    platform.advance(20);
    EXPECT_EQ(countShown(), 1u);
    // 180 + 5 = 185; applying both offsets would give 190.
    EXPECT_EQ(shown(stage)->x(), 185) << "the second offset is ignored";
    AsyncLoader::hide();
    AsyncLoader::hide();
    platform.advance(20);
    EXPECT_EQ(countShown(), 0u);
    EXPECT_EQ(traces.count("Error: "), 0);
}

TEST_F(AsyncLoaderTest, SitsInTheOverlayOnceTheGpuLayerIsReady)
{
    auto game = platform::make<platform::Sprite>();
    game->graphics().beginFill(0);
    game->graphics().drawRect(0, 0, 10, 10);
    stage.addChild(*game);
    // The engine's view is placed inside the game sprite before the GPU layer is set up on that
    // sprite.
    game->addChild(engine->engineView());
    GpuLayer::init(*game, 1, false, false);
    AsyncLoader::init(busy, stage);

    AsyncLoader::show();
    platform.advance(20);
    AsyncLoader* early = shown(stage);
    ASSERT_NE(early, nullptr) << "before the layer is ready it stays on the stage";

    GpuLayer::loadGpuLayer();
    platform.advance(20);
    // Taken off the stage first, so the next show chooses its parent anew with the layer ready.
    AsyncLoader::hide();
    platform.advance(20);
    EXPECT_EQ(countShown(), 0u);

    AsyncLoader::show();
    platform.advance(20);
    auto& overlay = static_cast<platform::DisplayObjectContainer&>(
        platform::testing::find(stage, "nativeOverlay.nativeOverlayContainer"));
    AsyncLoader* late = shown(overlay);
    // The same instance has moved to the overlay rather than a second one being made.
    ASSERT_EQ(late, early);
    EXPECT_EQ(countShown(), 0u);
    AsyncLoader::hide();
    platform.advance(20);
    EXPECT_EQ(shown(overlay), nullptr);
    EXPECT_EQ(late->parent(), nullptr);
}

TEST_F(AsyncLoaderTest, CentresOnTheScreenAsItIsWhenShown)
{
    AsyncLoader::init(busy, stage);
    // Resized after init, so the expected position (600 - 40) / 2 = 280 and (400 - 40) / 2 = 180
    // holds only if the centre is worked out when showing.
    stage.setSize(600, 400); // as when a phone turns to landscape after the start
    AsyncLoader::show();
    platform.advance(20);
    AsyncLoader* a = shown(stage);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x(), 280);
    EXPECT_EQ(a->y(), 180);
}

TEST_F(AsyncLoaderTest, ScaledToTheFullScreenAndCentredByItsOwnSize)
{
    // A window of 800 by 600 over a stage of 400 by 300 gives the scale of 2 on both axes.
    platform.device().setWindowSize(800, 600);
    AsyncLoader::init(busy, stage);
    AsyncLoader::show();
    platform.advance(20);
    AsyncLoader* a = shown(stage);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->scaleX(), 2);
    EXPECT_EQ(a->scaleY(), 2);
    // Centring uses the unscaled 40 pixels: (400 - 40) / 2 = 180. With the scaled 80 it would be
    // 160.
    EXPECT_EQ(a->x(), 180);
    EXPECT_EQ(a->y(), 130);
}

TEST_F(AsyncLoaderTest, ASecondInitLeavesTheFirstAlone)
{
    AsyncLoader::init(busy, stage);
    AsyncLoader::show();
    platform.advance(20);
    AsyncLoader* first = shown(stage);
    // From here on the static calls act on a new instance, while the first remains on the stage
    // with nothing to hide it.
    AsyncLoader::init(busy, stage);
    AsyncLoader::hide();
    platform.advance(20);
    EXPECT_EQ(shown(stage), first) << "hide reaches only the new one, which is not shown";
}
