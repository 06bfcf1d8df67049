/*
 * Tests pixel operations on whole bitmaps: a seeded dissolve, Perlin noise and colour transforms.
 * Dissolve tests start from a transparent target and an opaque source, so counting non-zero pixels
 * tells how many were moved. Noise is judged by its properties, such as repeatability, equal
 * channels and matching edges, rather than by fixed pixel values. Colour results are compared with
 * a small tolerance where rounding may occur.
 */
#include "platform/render/BitmapOps.h"

#include "Pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

using namespace platform;
using namespace platform::test;

namespace {

// Fills an opaque picture with the numbers 1, 2, 3 and so on, row by row. Each pixel is different
// and none is zero, so a misplaced or missing pixel can be detected.
Ref<BitmapData> numbered(int w, int h)
{
    auto p = make<BitmapData>(w, h, true, 0u);
    for (int i = 0; i < w * h; ++i)
        p->setPixel32(i % w, i / w, 0xFF000000u | uint32_t(i + 1));
    return p;
}

TEST(PixelDissolve, SameSeedSamePixelsAndTheReturnedSeedContinues)
{
    auto source = numbered(13, 7);
    auto a = make<BitmapData>(13, 7, true, 0u), b = make<BitmapData>(13, 7, true, 0u);
    int seedA = pixelDissolve(a, source, source->rect(), {}, 12345, 20);
    int seedB = pixelDissolve(b, source, source->rect(), {}, 12345, 20);
    EXPECT_EQ(seedA, seedB);
    EXPECT_EQ(a->getPixels(a->rect()), b->getPixels(b->rect()));
    // Exactly 20 non-zero pixels means that no position was chosen twice within the step.
    EXPECT_EQ(countPixels(a, [](uint32_t p) { return p != 0; }), 20);

    // Two steps of 20 from the returned seed are one step of 40.
    pixelDissolve(a, source, source->rect(), {}, seedA, 20);
    auto once = make<BitmapData>(13, 7, true, 0u);
    pixelDissolve(once, source, source->rect(), {}, 12345, 40);
    EXPECT_EQ(a->getPixels(a->rect()), once->getPixels(once->rect()));

    // Only the seed differs from the first call, so a different result must come from it.
    auto other = make<BitmapData>(13, 7, true, 0u);
    pixelDissolve(other, source, source->rect(), {}, 777, 20);
    EXPECT_NE(a->getPixels(a->rect()), other->getPixels(other->rect())) << "another seed, another order";
}

TEST(PixelDissolve, SixteenStepsOfAFifteenthMoveTheWholePicture)
{
    // The progress map's dissolve: floor(w * h / 15) pixels a step, steps 0 to 15.
    for (int seed : {1, 0, -5, 2147483646}) {
        auto source = numbered(63, 40), target = make<BitmapData>(63, 40, true, 0u);
        // 2520 / 15 = 168 with no remainder, so fifteen steps already cover the picture.
        int step = 63 * 40 / 15;
        for (int i = 0; i <= 15; ++i) {
            // The returned seed must be passed on; starting again from the same seed would choose
            // the same pixels again.
            seed = pixelDissolve(target, source, source->rect(), {}, seed, step);
            // This is the fifteenth step, as i starts at 0. The sixteenth has nothing left to move
            // and must leave the picture whole.
            if (i == 14) {
                int moved = countPixels(target, [](uint32_t p) { return p != 0; });
                EXPECT_EQ(moved, 15 * step) << "no pixel is chosen twice";
            }
        }
        EXPECT_EQ(target->getPixels(target->rect()), source->getPixels(source->rect()));
    }
}

TEST(PixelDissolve, PlacesUnderTheDestinationAndFillsWhenSourceIsTarget)
{
    auto source = make<BitmapData>(4, 4, true, 0xFF00FF00u);
    auto target = make<BitmapData>(10, 10, true, 0u);
    // Asks for 100 pixels from an area of four. The count is capped by the area, and source point
    // (1, 1) lands on (5, 6).
    pixelDissolve(target, source, {1, 1, 2, 2}, {5, 6}, 9, 100);
    EXPECT_EQ(inkBounds(target), (Rectangle{5, 6, 2, 2}));

    auto self = make<BitmapData>(5, 5, true, 0xFFFFFFFFu);
    // With the picture as its own source there is nothing to copy, so chosen pixels take the fill
    // colour. The count of 25 covers all of the 5 by 5 picture.
    pixelDissolve(self, self, self->rect(), {}, 3, 25, 0x80FF0000u);
    EXPECT_EQ(countPixels(self, [](uint32_t p) { return near(p, 0x80FF0000u); }), 25);
}

TEST(PerlinNoise, RepeatsForASeedAndDiffersForAnother)
{
    PerlinOptions o;
    o.baseX = 20;
    o.baseY = 10;
    o.octaves = 3;
    o.seed = 5;
    o.grayScale = true;
    o.fractal = false;
    auto a = make<BitmapData>(64, 48, false, 0u), b = make<BitmapData>(64, 48, false, 0u);
    perlinNoise(a, o);
    perlinNoise(b, o);
    EXPECT_EQ(a->getPixels(a->rect()), b->getPixels(b->rect()));
    // Everything but the seed stays as it was, so the difference can come from nothing else.
    o.seed = 6;
    perlinNoise(b, o);
    EXPECT_NE(a->getPixels(a->rect()), b->getPixels(b->rect()));

    std::set<int> levels;
    // The target is opaque, so alpha stays 255, and grey means that red, green and blue agree in
    // each pixel.
    for (uint32_t p : a->getPixels(a->rect())) {
        ASSERT_EQ(p >> 24, 255u);
        ASSERT_EQ(channel(p, 16), channel(p, 8)) << "grey";
        ASSERT_EQ(channel(p, 16), channel(p, 0));
        levels.insert(channel(p, 16));
    }
    EXPECT_GT(levels.size(), 60u) << "a spread of values, not a flat field";
}

TEST(PerlinNoise, StitchedNoiseTilesWithoutASeam)
{
    PerlinOptions o;
    o.baseX = 16;
    o.baseY = 24;
    o.octaves = 3;
    o.seed = 5;
    o.stitch = true;
    o.fractal = false;
    o.grayScale = true;
    // The side of 48 holds three whole cells of 16 across and two of 24 down.
    auto tile = make<BitmapData>(48, 48, false, 0u);
    perlinNoise(tile, o);
    // Across the seam (last column to first) the change is like that between any two neighbours.
    auto step = [&](int x0, int x1) {
        // Mean absolute difference between two columns over the 48 rows. Red alone is enough
        // because the noise is grey.
        double sum = 0;
        for (int y = 0; y < 48; ++y)
            sum += std::abs(channel(tile->getPixel32(x0, y), 16) - channel(tile->getPixel32(x1, y), 16));
        return sum / 48;
    };
    // Average change over the 47 pairs of neighbouring columns, the yardstick for the seam.
    double inside = 0;
    for (int x = 0; x < 47; ++x)
        inside += step(x, x + 1) / 47;
    // The added 2 keeps the bound usable when neighbouring columns hardly differ.
    EXPECT_LT(step(47, 0), 3 * inside + 2);
    EXPECT_GT(step(0, 24), step(47, 0)) << "far columns differ more than the seam";
}

TEST(PerlinNoise, OnlyTheChosenChannels)
{
    PerlinOptions o;
    o.baseX = o.baseY = 8;
    o.channels = PerlinChannel::Red | PerlinChannel::Alpha;
    auto p = make<BitmapData>(16, 16, true, 0u);
    perlinNoise(p, o);
    std::set<int> alphas;
    for (uint32_t px : p->getPixels(p->rect())) {
        // Blue was not chosen, so it must stay zero in every pixel.
        EXPECT_EQ(channel(px, 0), 0);
        alphas.insert(channel(px, 24));
    }
    EXPECT_GT(alphas.size(), 10u);
}

TEST(ColorTransformOnPixels, MultipliesAndOffsetsUnmultipliedValues)
{
    auto p = make<BitmapData>(2, 1, true, 0x80402010u);
    // Four multipliers come first, then four offsets, each in the order red, green, blue, alpha.
    // Red 64 * 2 = 128, green 32 + 10 = 42, blue 16 * 0 = 0 and alpha 128 + 64 = 192, which is
    // 0xC0802A00.
    applyColorTransform(p, {0, 0, 1, 1}, {2, 1, 0, 1, 0, 10, 0, 64});
    EXPECT_TRUE(near(p->getPixel32(0, 0), 0xC0802A00u, 3)) << std::hex << p->getPixel32(0, 0);
    EXPECT_EQ(p->getPixel32(1, 0), 0x80402010u) << "outside the area";
}

} // namespace
