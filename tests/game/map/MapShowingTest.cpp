// One showing of the map: the advance from the previous stop to the new one, what the strip
// shows at its end, the drag, and the way out into the room.

#include "MapFixture.h"

#include "engine/display/View.h"
#include "engine/particles/Pixelator.h"

using maptest::MapFixture;
using Runequay::ENUM;
using Runequay::MapNew;

namespace {

// An empty type of its own keeps these tests in a suite named apart from others that may use the
// same fixture.
struct MapShowing : MapFixture {};

} // namespace

TEST_F(MapShowing, TheFirstStopHasNoMusicNoGreenAndTheControlsComeLast)
{
    // Everything up to the call of finish looks at the map while the advance is still under way,
    // so the order of these checks matters.
    MapNew& map = enterStop(0);
    EXPECT_EQ(map.sidePicture()->bitmapData()->getPixel32(5, 5), maptest::pictureColor(1)) << "shown at once";
    EXPECT_FALSE(control(map, "Gobtn_GD").visible());
    EXPECT_FALSE(control(map, "Contslide_GD").visible());
    const double stripAt = map.strip()->y();
    // The strip must ignore this drag, because the advance has not ended. Its height is read just
    // before, so the comparison needs no fixed number.
    drag(300, 300, 200);
    EXPECT_EQ(map.strip()->y(), stripAt) << "a drag before the end moves the strip";

    finish(map);
    EXPECT_EQ(played("map_music"), 0);
    EXPECT_EQ(played("qmark_reveal"), 0);
    // Stop 0 has no earlier stop to turn green, so the one marker expected is the yellow one at
    // the stop itself.
    EXPECT_EQ(atStop(map, 0), maptest::YELLOW);
    EXPECT_EQ(atStop(map, 0, {4, 4}), maptest::ROAD) << "the marker's clear corner covers the stop";
    EXPECT_EQ(atStop(map, 1), maptest::ROAD);
    // At this stop no question mark has been taken off. The second sample, at offset 4, 4, must
    // still show the road through the mark's clear corner.
    for (int j = 0; j < 9; ++j) {
        EXPECT_EQ(atHidden(map, j), maptest::QUESTION) << j;
        EXPECT_EQ(atHidden(map, j, {4, 4}), maptest::ROAD) << j;
    }
    EXPECT_TRUE(control(map, "Gobtn_GD").visible());
    EXPECT_TRUE(control(map, "Contslide_GD").visible());
    EXPECT_EQ(map.getChildIndex(control(map, "Contslide_GD")), map.numChildren() - 1) << "on top";
}

TEST_F(MapShowing, EachStopEndsWithItsMarkersItsPicturesAndItsPlace)
{
    // The field uncovered counts the question marks gone by the end of the showing. They go from
    // index 8 downwards, so 1 means index 8 alone and 9 means indices 0 to 8. The field reveals
    // says whether one of them goes during this very showing.
    struct Case {
        int stop;
        int uncovered;
        bool reveals, waves;
    };
    for (const Case& c : {Case{1, 1, true, true}, Case{2, 1, false, true}, Case{17, 9, true, true},
                          Case{18, 9, false, false}, Case{19, 9, false, false}}) {
        SCOPED_TRACE("stop " + std::to_string(c.stop));
        // The five cases run in one fixture, so the trace lines left by the stop before are
        // dropped first.
        traces.lines.clear();
        MapNew& map = enterStop(c.stop);
        EXPECT_EQ(played("map_music"), 1);
        // Even stops uncover nothing themselves, so the lowest uncovered index must be road before
        // the advance ends: 9 - 1 = 8 at stop 2, and 9 - 9 = 0 at stop 18.
        if (c.stop % 2 == 0) {
            EXPECT_EQ(atHidden(map, 9 - c.uncovered), maptest::ROAD) << "uncovered at an earlier stop";
        }
        EXPECT_EQ(atStop(map, c.stop - 1), maptest::ROAD) << "green before its fade";

        const double ms = finish(map);
        // A showing that takes off a question mark is allowed 3500 ms, and one that does not is
        // held to 2000 ms.
        EXPECT_LT(ms, c.reveals ? 3500 : 2000);
        const auto& g = map.strip()->geometry();
        for (int k = 0; k < c.stop; ++k) {
            EXPECT_EQ(atStop(map, k), maptest::GREEN) << k;
            EXPECT_EQ(atStop(map, k, {4, 4}), maptest::ROAD) << k;
        }
        EXPECT_EQ(atStop(map, c.stop), maptest::YELLOW);
        // Stop 19 is the last one tried, and the sample of a following stop is left out for it.
        if (c.stop < 19) {
            EXPECT_EQ(atStop(map, c.stop + 1), maptest::ROAD);
        }
        // With stop 2 the bound is 9 - 1 = 8, so indices 0 to 7 must still show the question mark
        // and index 8 the road.
        for (int j = 0; j < 9; ++j)
            EXPECT_EQ(atHidden(map, j), j >= 9 - c.uncovered ? maptest::ROAD : maptest::QUESTION) << j;
        EXPECT_EQ(played("qmark_reveal"), c.reveals ? 1 : 0);
        EXPECT_EQ(map.strip()->wave() != nullptr, c.waves);
        if (c.waves) {
            const auto* wave = map.strip()->wave();
            // The larger of the two axes decides. Half of the wave's scale times the strip's ratio
            // may be at most 2, so the product itself may reach 4.
            EXPECT_LE(std::max(wave->scaleX() * g.ratio.x, wave->scaleY() * g.ratio.y) / 2, 2)
                << "the settings' names bent out of reading";
        }
        // The strip and the continue marker rest in different coordinates, so each has its own
        // expected height from the same geometry.
        EXPECT_DOUBLE_EQ(map.strip()->y(), g.pos(c.stop));
        EXPECT_DOUBLE_EQ(control(map, "Contslide_GD").y(), g.markerDesignY(c.stop));
        EXPECT_FALSE(com::quorvane::particles::Pixelator::current()->visible());

        // The button must lead to the room of the level that SHOW_MAP_ON holds for this stop. The
        // short run gives the change of screen time to happen.
        tap(control(map, "Gobtn_GD"));
        run(10);
        EXPECT_EQ(shown(), std::string(Runequay::LevelTable::row(ENUM::SHOW_MAP_ON[std::size_t(c.stop)]).room));
    }
}

TEST_F(MapShowing, TheStripFollowsAFingerWithinItsLimitsAndTheContinueMarkerWithIt)
{
    // The wave is read below without a null check, so the stop used here must be one that ends
    // with a wave.
    MapNew& map = enterStop(4);
    finish(map);
    const auto& g = map.strip()->geometry();
    auto& marker = control(map, "Contslide_GD");
    const platform::Point wave = map.strip()->wave()->mapOffset();
    const double goY = control(map, "Gobtn_GD").y();

    const double start = map.strip()->y(), markerStart = marker.y();
    // The strip moves by the finger's full 120, while the marker moves by 120 times the vertical
    // ratio, since it is placed in design coordinates.
    drag(300, 400, -120);
    EXPECT_DOUBLE_EQ(map.strip()->y(), start - 120);
    EXPECT_DOUBLE_EQ(marker.y(), markerStart - 120 * g.ratio.y);
    // Both long drags go far beyond the ends, so the strip must stop exactly at its limit instead
    // of taking the whole distance.
    drag(300, 100, 5000);
    EXPECT_DOUBLE_EQ(map.strip()->y(), MapNew::DRAG_TOP_LIMIT);
    drag(300, 600, -20000);
    EXPECT_DOUBLE_EQ(map.strip()->y(), g.bottomLimit());
    // The marker follows the distance the strip really covered, from start to the lower limit, and
    // not the sum of the finger's travel. Otherwise the two would drift apart whenever a drag is
    // cut short.
    EXPECT_DOUBLE_EQ(marker.y(), markerStart + (g.bottomLimit() - start) * g.ratio.y);
    EXPECT_EQ(map.strip()->wave()->mapOffset().y, wave.y) << "the wave moves with the strip";
    EXPECT_EQ(control(map, "Gobtn_GD").y(), goY);

    // Counted before the tap, because leaving the map must take exactly two children, the strip
    // and the background, off that layer.
    const std::size_t layer = onLayer();
    tap(marker);
    run(10);
    EXPECT_EQ(played("hudhit"), 1);
    // Stop 4 leads to level 41.
    EXPECT_EQ(shown(), std::string(Runequay::LevelTable::row(41).room));
    EXPECT_EQ(map.strip(), nullptr) << "the strip is made again for the next showing";
    EXPECT_EQ(onLayer(), layer - 2) << "the strip and the background stay behind";
}

TEST_F(MapShowing, TheStripsPictureGoesWithTheScreensStateAndComesBack)
{
    MapNew& map = enterStop(2);
    finish(map);
    // This copy is kept to the end of the test, where it must bring back the markers that the flat
    // picture replaces.
    const platform::Record kept = map.getSavedState();
    const platform::Value* pixels = kept.find("_rollerBmd");
    ASSERT_TRUE(pixels && pixels->isBytes());

    // Another picture of the same size, each pixel given as alpha, red, green, blue.
    platform::Bytes flat(pixels->asBytes().size());
    // The four bytes of a pixel are written together, so i steps by 4 and the size of the array
    // has to be a multiple of 4.
    for (std::size_t i = 0; i < flat.size(); i += 4) {
        flat[i] = 0xFF;
        flat[i + 1] = 0x11;
        flat[i + 2] = 0x22;
        flat[i + 3] = 0x33;
    }
    platform::Record other;
    other["_rollerBmd"] = platform::Value(flat);
    // The old address is kept for comparison alone and is not read through after the load.
    const auto* image = map.strip()->image();
    map.loadSavedState(other);
    EXPECT_EQ(atStop(map, 0), 0xFF112233u);
    EXPECT_NE(map.strip()->image(), image) << "the strip shows what was taken back";

    platform::Record cut;
    // One pixel, four bytes, is cut from the end. The load must refuse the whole array, so the
    // flat colour from the step before stays.
    cut["_rollerBmd"] = platform::Value(platform::Bytes(flat.begin(), flat.end() - 4));
    map.loadSavedState(cut);
    EXPECT_EQ(atStop(map, 0), 0xFF112233u) << "pixels of another size change nothing";

    map.loadSavedState(kept);
    EXPECT_EQ(atStop(map, 0), maptest::GREEN);
    EXPECT_EQ(atStop(map, 2), maptest::YELLOW);
}
