/*
 * Draws one-row images through a displacement map filter and reads back which source column each
 * canvas column shows. Each strip column carries its own number in the blue channel, so an
 * expected result is a plain list of columns. The map's red channel moves pixels sideways, and its
 * green channel is held neutral so that nothing leaves the single row. The fixture starts the
 * stage and settles the loop before handing out the root, which drawing needs.
 */
#include "platform/gpu/GpuImage.h"
#include "platform/gpu/GpuStage.h"

#include "platform/gpu/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// Column c of the strip is opaque with blue = 10 * (c + 1), so a pixel names its source.
Ref<GpuTexture> strip(int width, int first = 0)
{
    BitmapData b(width, 1, true, 0);
    // Blue has 8 bits, so first + width may be at most 25 before the values spill into green.
    for (int c = 0; c < width; ++c)
        b.setPixel32(c, 0, 0xFF000000u | uint32_t(10 * (first + c + 1)));
    return make<GpuTexture>(b);
}

// A one-row map with those red values.
Ref<GpuTexture> map(const std::vector<uint32_t>& reds)
{
    BitmapData b(int(reds.size()), 1, true, 0);
    // The low 0x8080 sets green and blue to 128, the value that moves nothing.
    for (std::size_t i = 0; i < reds.size(); ++i)
        b.setPixel32(int(i), 0, 0xFF000000u | (reds[i] << 16) | 0x8080u);
    return make<GpuTexture>(b);
}

// Which source column each canvas column shows (-1: nothing).
std::vector<int> shownColumns(const MemoryCanvas& canvas, int width)
{
    std::vector<int> out;
    for (int x = 0; x < width; ++x) {
        uint32_t p = canvas.pixel(x, 0);
        // Undoes strip(): blue 30 gives 30 / 10 - 1 = 2. Fully clear pixels are told apart first,
        // as they would carry no column number.
        out.push_back(p == 0 ? -1 : int(p & 255) / 10 - 1);
    }
    return out;
}

struct Case {
    const char* name;
    std::vector<uint32_t> reds;
    bool repeat;
    Point offset;
    DisplacementMapFilter::Margins margins;
    std::vector<int> shown;
};

struct FilterTest : ::testing::Test {
    VirtualClock clock;
    Loop loop{clock};
    Ref<GpuStage> stage = make<GpuStage>(loop, 8, 1);
    MemoryCanvas canvas{8, 1};

    GpuContainer& root()
    {
        stage->start();
        loop.settle();
        return *stage->root();
    }
};

} // namespace

// The shift is (red - 128) / 256 * scale, so 192 gives 64 / 256 * 8 = 2. With the map moved by 1
// and repeated every 4 columns, its 192 falls on columns 1 and 5, which then show 3 and 7. In the
// margins case the second value, -1, clears one column on the right and the fourth, -2, two on the
// left.
TEST_F(FilterTest, MovesPixelsByTheMapsChannel)
{
    // scale 8: a red of 192 fetches from 2 pixels further on, 64 from 2 before, 128 stays
    const std::vector<Case> cases = {
        {"forward", {192}, true, {}, {}, {2, 3, 4, 5, 6, 7, -1, -1}},
        {"back", {64}, true, {}, {}, {-1, -1, 0, 1, 2, 3, 4, 5}},
        {"repeating from an offset", {192, 128, 128, 128}, true, {1, 0}, {}, {0, 3, 2, 3, 4, 7, 6, 7}},
        {"no repeat: nothing moves beyond the map", {192, 192}, false, {}, {}, {2, 3, 2, 3, 4, 5, 6, 7}},
        {"margins trim the area", {128}, true, {}, {0, -1, 0, -2}, {-1, -1, 2, 3, 4, 5, 6, -1}},
    };
    GpuContainer& r = root();
    auto img = make<GpuImage>(strip(8));
    r.addChild(img);
    for (const Case& c : cases) {
        auto f = make<DisplacementMapFilter>(map(c.reds), ColorChannel::Red, ColorChannel::Green, 8, 8);
        f->setRepeat(c.repeat);
        f->setMapOffset(c.offset);
        f->setMargins(c.margins);
        img->setFilter(f);
        // Columns that the filter leaves empty must read as 0; without clearing they would still
        // show the case before.
        canvas.clear(0);
        stage->draw(canvas);
        EXPECT_EQ(shownColumns(canvas, 8), c.shown) << c.name;
    }
}

TEST_F(FilterTest, ReachesAcrossTheTilesOfAContainer)
{
    GpuContainer& r = root();
    auto tiles = make<GpuContainer>();
    tiles->addChild(make<GpuImage>(strip(4)));
    auto right = make<GpuImage>(strip(4, 4));
    right->setX(4);
    tiles->addChild(right);
    r.addChild(tiles);
    auto f = make<DisplacementMapFilter>(map({192}), ColorChannel::Red, ColorChannel::Green, 8, 8);
    f->setRepeat(true);
    // The filter sits on the container, so it works on both tiles as one picture: canvas column 2,
    // over the left tile, shows column 4 from the right one.
    tiles->setFilter(f);
    stage->draw(canvas);
    EXPECT_EQ(shownColumns(canvas, 8), (std::vector<int>{2, 3, 4, 5, 6, 7, -1, -1}));
}

TEST_F(FilterTest, AMovedMapAsksForARedraw)
{
    GpuContainer& r = root();
    auto img = make<GpuImage>(strip(8));
    auto f = make<DisplacementMapFilter>(map({192, 128}), ColorChannel::Red, ColorChannel::Green, 8, 8);
    f->setRepeat(true);
    img->setFilter(f);
    r.addChild(img);
    stage->draw(canvas);
    // The repeated map moves the even columns by 2 and leaves the odd ones: 0 shows 2, 1 shows 1,
    // and 6 would need column 8, which does not exist.
    EXPECT_EQ(shownColumns(canvas, 8), (std::vector<int>{2, 1, 4, 3, 6, 5, -1, 7}));
    EXPECT_FALSE(stage->needsRedraw());
    f->setMapOffset({-1, 0}); // the wave moves one pixel to the left
    EXPECT_TRUE(stage->needsRedraw());
    canvas.clear(0);
    stage->draw(canvas);
    // With the offset at -1 the moving entry falls on the odd columns instead, so 1 shows 3 and 7
    // finds nothing.
    EXPECT_EQ(shownColumns(canvas, 8), (std::vector<int>{0, 3, 2, 5, 4, 7, 6, -1}));
}
