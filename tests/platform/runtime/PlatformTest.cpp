/*
 * Runs a whole headless Platform on the baked test graphics and checks it from outside, through
 * screenshots, pointer input, frame counts and listeners. Time moves only when a test calls
 * advance(), which makes frames and delayed work repeatable. The cases cover drawing and hit
 * testing, idling, resizing, startup and listener errors, per-run state, and the system stage that
 * lies above the game's stage.
 */
#include "Fixture.h"

#include "platform/display/BitmapData.h"
#include "platform/display/GraphicLibrary.h"
#include "platform/display/MovieClip.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::testing;

namespace {

// Opaque ARGB colours expected at the button's place before and after the click moves it to frame
// 2.
constexpr uint32_t UP = 0xFFE0A030, PRESSED = 0xFF30A050;

struct Clicks : Object {
    int count = 0;
    void onClick(Event&) { ++count; }
};

// Compares the four 8-bit channels one by one and allows a difference of 3 in each. Against
// 0xFFE0A030, 0xFFE3A030 passes (red is off by 3) and 0xFFE4A030 does not.
bool near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 3)
            return false;
    return true;
}

} // namespace

TEST(Platform, DrawsABakedGraphicAndTapsItThroughHitTesting)
{
    Platform p(fixtureOptions(), Platform::Screen::Headless);
    auto probe = p.graphics().create("Probe_GD");
    p.stage().addChild(probe);
    auto& button = dynamic_cast<MovieClip&>(find(*probe, "okbtn"));
    // Stopped, so that the move to frame 2 checked below can come only from the click listener.
    button.stop();
    auto clicks = make<Clicks>();
    button.addEventListener("click", clicks.operator->(), &Clicks::onClick);
    MovieClip* clip = &button;
    button.addEventListener("click", clip, [clip](Event&) { clip->gotoAndStop(2); });
    p.advance(100);

    EXPECT_TRUE(near(p.screenshot()->getPixel32(640, 480), UP));
    tap(p, find(*probe, "okbtn"));
    EXPECT_EQ(clicks->count, 1);
    EXPECT_EQ(button.currentFrame(), 2);
    EXPECT_TRUE(near(p.screenshot()->getPixel32(640, 480), PRESSED));

    // A tap beside the button reaches the background, not the button.
    p.pointerDown(100, 100);
    p.pointerUp(100, 100);
    p.advance(17);
    EXPECT_EQ(clicks->count, 1);
}

TEST(Platform, AStillScreenWantsNoFramesAndTheLoopSleeps)
{
    Platform p(fixtureOptions(), Platform::Screen::Headless);
    auto probe = p.graphics().create("Probe_GD");
    p.stage().addChild(probe);
    dynamic_cast<MovieClip&>(find(*probe, "okbtn")).stop();
    p.advance(200);
    // The first 200 ms let the opening frames pass; the count taken here must then stay the same
    // through a full second.
    uint64_t frames = p.loop().frameCount();
    p.advance(1000);
    EXPECT_EQ(p.loop().frameCount(), frames);
    // A negative due time means that nothing is scheduled, so the loop has no reason to wake.
    EXPECT_LT(p.loop().nextDue(), 0);

    // A change asks for one more frame, then it is still again.
    find(*probe, "okbtn").setX(10);
    p.pointerMove(5, 5);
    p.advance(1000);
    // Moving the button and the pointer may cost two frames at most. A loop that went on drawing
    // for the whole second would go far beyond that.
    EXPECT_LE(p.loop().frameCount(), frames + 2);
}

TEST(Platform, ResizingTellsTheStageAndTheDevice)
{
    Platform p(fixtureOptions(), Platform::Screen::Headless);
    int resizes = 0;
    p.stage().addEventListener(Event::RESIZE, &p.stage(), [&](Event&) { ++resizes; });
    p.resize(2400, 1080);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(p.stage().stageWidth(), 2400);
    EXPECT_EQ(p.device().windowWidth(), 2400);
    EXPECT_EQ(p.screenshot()->width(), 2400);
}

TEST(Platform, MissingAssetsAreOneClearError)
{
    Options o = fixtureOptions();
    o.assetsDir = "no-such-folder";
    try {
        // The constructor itself has to throw; the next line is reached only if it does not.
        Platform p(o, Platform::Screen::Headless);
        FAIL() << "started without assets";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-folder"), std::string::npos);
    }
}

TEST(Platform, AnErrorInAnInputTurnIsCaughtAndTheGameGoesOn)
{
    Platform p(fixtureOptions(), Platform::Screen::Headless);
    // The exception must not leave pointerDown(). The loop keeps its text, and the calls that
    // follow still run.
    p.stage().addEventListener("mouseDown", &p.stage(), [](Event&) { throw std::runtime_error("bad tap"); });
    p.pointerDown(10, 10);
    p.pointerUp(10, 10);
    p.advance(20);
    ASSERT_EQ(p.loop().uncaughtErrors().size(), 1u);
    EXPECT_EQ(p.loop().uncaughtErrors()[0], "bad tap");
}

TEST(Platform, ServiceStateLivesAndDiesWithTheRun)
{
    // State is looked up by type, so this local struct is both the key and the value. state()
    // creates the entry on first use, while stateIfAny() returns null until then.
    struct Counter {
        int value = 0;
    };
    {
        Platform p(fixtureOptions(), Platform::Screen::Headless);
        EXPECT_EQ(p.stateIfAny<Counter>(), nullptr);
        p.state<Counter>().value = 5;
        EXPECT_EQ(p.state<Counter>().value, 5);
        ASSERT_NE(p.stateIfAny<Counter>(), nullptr);
        EXPECT_EQ(p.stateIfAny<Counter>()->value, 5);
    }
    // The inner scope has destroyed the first platform by now, so a value of 0 here shows that the
    // 5 was not kept anywhere outside it.
    Platform again(fixtureOptions(), Platform::Screen::Headless);
    EXPECT_EQ(again.state<Counter>().value, 0);
}

TEST(Platform, TheSystemLayerDrawsOnTopAndTakesInputWhileItShowsAnything)
{
    Platform p(fixtureOptions(), Platform::Screen::Headless);
    auto game = make<Sprite>();
    game->graphics().beginFill(0xFF0000);
    game->graphics().drawRect(0, 0, 200, 200);
    p.stage().addChild(game);
    auto gameClicks = make<Clicks>();
    game->addEventListener("click", gameClicks.operator->(), &Clicks::onClick);

    auto window = make<Sprite>();
    window->graphics().beginFill(0x0000FF);
    window->graphics().drawRect(50, 50, 20, 20);
    auto windowClicks = make<Clicks>();
    window->addEventListener("click", windowClicks.operator->(), &Clicks::onClick);
    p.systemStage().addChild(window);

    auto shot = p.screenshot();
    // The window covers 50 to 70 on both axes, so (60, 60) lies in both shapes and (150, 150) only
    // in the game's square. The fills are given without alpha and read back as opaque.
    EXPECT_TRUE(near(shot->getPixel32(60, 60), 0xFF0000FF)) << "drawn over the game";
    EXPECT_TRUE(near(shot->getPixel32(150, 150), 0xFFFF0000)) << "the game shows around it";
    // The second tap misses the window but still must not reach the game: anything on the system
    // stage holds back input for the whole screen, not just for the area it covers.
    for (auto [x, y] : {std::pair{60.0, 60.0}, std::pair{150.0, 150.0}}) {
        p.pointerDown(x, y);
        p.pointerUp(x, y);
    }
    EXPECT_EQ(windowClicks->count, 1);
    EXPECT_EQ(gameClicks->count, 0) << "nothing beneath a system window is touched";

    // With the system stage empty again, the same tap at (150, 150) gets through to the game.
    p.systemStage().removeChild(*window);
    p.pointerDown(150, 150);
    p.pointerUp(150, 150);
    EXPECT_EQ(gameClicks->count, 1);
}
