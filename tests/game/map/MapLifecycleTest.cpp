// The map over a Play: one instance for every stop, its picture dissolving from one stop to the
// next, the load it waits for, a quit or a resize in the middle of a showing, and the pictures it
// lets go of.

#include "MapFixture.h"

#include "engine/display/View.h"
#include "engine/particles/Pixelator.h"

#include <filesystem>
#include <functional>

using com::quorvane::display::View;
using maptest::MapFixture;
using maptest::pictureColor;
using registrytest::notes;
using Runequay::ENUM;
using Runequay::MapNew;

namespace {

// Follows the one map instance of a Play through its showings, stepping the clock to stop at a
// chosen moment and then dissolving, quitting, resizing or moving on. Pictures are flat colours
// that differ by level, so a pixel tells which stop is shown and a share of pixels tells how far a
// dissolve has come. Quitting ends the view as well, so a test that goes on afterwards has to
// build and start a new one.
struct MapLifecycle : MapFixture {
    /// The share of the side picture that shows that colour.
    static double share(const MapNew& map, uint32_t color)
    {
        const platform::BitmapData& shown = *map.sidePicture()->bitmapData();
        int n = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                n += shown.getPixel32(x, y) == color;
        // The cast comes before the division, which would otherwise be done in whole numbers. The
        // result is exactly 1 when all pixels match, so it can be compared with EXPECT_EQ.
        return double(n) / (shown.width() * shown.height());
    }
};

} // namespace

TEST_F(MapLifecycle, TheSecondStopOfAPlayDissolvesFromTheFirstStopsPicture)
{
    MapNew& first = enterStop(0);
    finish(first);
    tap(control(first, "Gobtn_GD"));
    // The argument true passes by the map, so these 14 moves lead from the room of level 1 to that
    // of level 15, just before the stop at 16.
    for (int level = 2; level <= 15; ++level) {
        ENUM::nextLevel(true);
        run(100);
    }
    MapNew& second = advance();
    ASSERT_EQ(&second, &first) << "one map for the Play";
    EXPECT_EQ(share(second, pictureColor(1)), 1);
    run(MapNew::DISSOLVE_DELAY);
    const double step = share(second, pictureColor(16));
    EXPECT_NEAR(step, 1.0 / MapNew::DISSOLVE_CYCLES, 0.01);
    // With the first delay this makes DISSOLVE_CYCLES delays in all, and the picture must still be
    // incomplete; the one after it finishes the change.
    run(MapNew::DISSOLVE_DELAY * (MapNew::DISSOLVE_CYCLES - 1));
    EXPECT_LT(share(second, pictureColor(16)), 1) << "the last step is still to come";
    run(MapNew::DISSOLVE_DELAY);
    EXPECT_EQ(share(second, pictureColor(16)), 1);
    EXPECT_FALSE(held("Map-1"));
}

TEST_F(MapLifecycle, QuittingInTheMiddleOfAShowingLeavesNothingBehind)
{
    // In the fade, the scroll and the burst of a question mark.
    for (double after : {100.0, 560.0, 1300.0}) {
        SCOPED_TRACE(after);
        // Counted before the map is entered, so the layer has to come back to what it held without
        // strip and background.
        const std::size_t layer = onLayer();
        MapNew& map = enterStop(1);
        // This reference keeps the map alive through the end of the game, so its strip and phase
        // can still be read.
        platform::Ref<MapNew> kept(map);
        run(after);
        // If the showing had already ended, the quit would not be in the middle and the checks
        // below would prove nothing.
        ASSERT_NE(map.phase(), MapNew::Phase::Ready);
        notes().clear();
        ENUM::decreaseLevelUponExitToMenu();
        engine->endGame();
        // Long enough for a leftover step of the showing to run and betray itself.
        run(3000);
        EXPECT_EQ(notes(), std::vector<std::string>{}) << "a room was built after the quit";
        EXPECT_EQ(onLayer(), layer) << "the strip or the background stays";
        EXPECT_EQ(map.strip(), nullptr);
        EXPECT_EQ(map.phase(), MapNew::Phase::Left) << "a step of the showing ran on";
        EXPECT_FALSE(com::quorvane::particles::Pixelator::current()->visible());
        EXPECT_FALSE(held("Map-16"));
        EXPECT_EQ(played("hudhit"), 0);
        // The ended view cannot serve the next round, which enters a stop through view again.
        view = platform::make<com::quorvane::Ventora::QuestView>();
        engine->init(*view);
    }
}

TEST_F(MapLifecycle, AResizeKeepsTheDesignsProportionsAndRedrawsTheMapAtTheNewScale)
{
    MapNew& map = enterStop(5);
    run(300);
    platform.resize(960, 720);
    run(1);
    EXPECT_EQ(map.phase(), MapNew::Phase::Ready) << "a resize in the middle goes to the end";
    platform::Point r = View::resizeViewRatio();
    EXPECT_DOUBLE_EQ(r.x, r.y) << "the map's design is 1280 by 960";
    EXPECT_DOUBLE_EQ(r.x, 1280.0 / 960);
    EXPECT_DOUBLE_EQ(view->scaleX(), 960.0 / 1280) << "the view is scaled by what the map holds";
    EXPECT_DOUBLE_EQ(view->scaleY(), view->scaleX());
    const auto& g = map.strip()->geometry();
    // At a ratio of 4/3 the 3464 of the design become about 2598.
    EXPECT_EQ(map.strip()->height(), int(3464 / r.y));
    EXPECT_DOUBLE_EQ(map.strip()->y(), g.pos(5));
    EXPECT_DOUBLE_EQ(control(map, "Contslide_GD").y(), g.markerDesignY(5));
    EXPECT_EQ(atStop(map, 4), maptest::GREEN);
    EXPECT_EQ(atStop(map, 5), maptest::YELLOW);
    // Question mark places count down as stops go up: for stop 5 the index is 9 - (5 + 1) / 2 = 6.
    // The road colour there means that no mark is left on the strip.
    EXPECT_EQ(atHidden(map, 6), maptest::ROAD) << "the picture of this stop";

    platform.resize(2400, 1080);
    run(1);
    EXPECT_DOUBLE_EQ(map.strip()->y(), map.strip()->geometry().pos(5));
    // The ratio is now 1280 / 2400, which makes the strip about 6495 high, so its image is split
    // into two blocks.
    EXPECT_EQ(map.strip()->image()->getBlocks().size(), 2u) << "taller than a texture may be";
    tap(control(map, "Gobtn_GD"));
    run(10);
    r = View::resizeViewRatio();
    EXPECT_DOUBLE_EQ(r.x, r.y) << "the room after the map";
}

TEST_F(MapLifecycle, AMissingStopPictureLeavesTheSideEmptyAndTheMapWorking)
{
    // Removed before the stop is entered, since the picture is loaded on the way to the map.
    std::filesystem::remove(assets.path() / "map/rest/Map-21.jpg");
    MapNew& map = enterStop(2);
    EXPECT_EQ(map.sidePicture()->bitmapData(), nullptr);
    finish(map);
    tap(control(map, "Contslide_GD"));
    run(10);
    EXPECT_EQ(shown(), std::string(Runequay::LevelTable::row(21).room));
}

TEST_F(MapLifecycle, TheMapWaitsForItsPictureAndAMoveMeanwhileDropsIt)
{
    struct Case {
        const char* move;
        std::function<void(MapLifecycle&)> make;
        bool viaMap;
        std::string room;
    };
    // The waiting move has already counted the level: going on from it ends in the room of 17, not
    // 16. After a quit shown() gives "none".
    const std::vector<Case> cases{
        {"no move", [](MapLifecycle&) {}, true, std::string(Runequay::LevelTable::row(16).room)},
        {"on past the stop", [](MapLifecycle&) { ENUM::nextLevel(true); }, false,
         std::string(Runequay::LevelTable::row(17).room)},
        {"a quit",
         [](MapLifecycle& t) {
             ENUM::decreaseLevelUponExitToMenu();
             t.engine->endGame();
         },
         false, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        resumeAt(15);
        ENUM::nextLevel(true);
        run(100);
        com::quorvane::display::Engine::resize(MapNew::DESIGN_SIZE, -1);
        // The clock is not run between this move and the one the case makes, so the picture is
        // still on its way when the second move comes.
        ENUM::nextLevel();
        EXPECT_NE(shown(), "MapNew") << "entered before its picture was loaded";
        c.make(*this);
        bool mapShown = false;
        // The loop runs its full length even once a room shows, so that a map coming in late would
        // be noticed.
        for (int ms = 0; ms < 1000; ms += 5) {
            run(5);
            if (auto* map = dynamic_cast<MapNew*>(view->shownScreen())) {
                mapShown = true;
                finish(*map);
                EXPECT_EQ(map->sidePicture()->bitmapData()->getPixel32(5, 5), pictureColor(16));
                // Leaving the map here puts a room on the screen, so the following rounds of the
                // loop do not find the map again.
                tap(control(*map, "Gobtn_GD"));
            }
        }
        EXPECT_EQ(mapShown, c.viaMap);
        EXPECT_EQ(shown(), c.room);
        // A quit keeps the pictures of the Play's last move until the next Play.
        if (c.room != "none") {
            EXPECT_FALSE(held("Map-16")) << "the picture came in after the move and stayed";
        }
        // Only a quit takes the view off the stage; the other cases carry on with the one they
        // have.
        if (!view->stage()) {
            view = platform::make<com::quorvane::Ventora::QuestView>();
            engine->init(*view);
        }
    }
}
