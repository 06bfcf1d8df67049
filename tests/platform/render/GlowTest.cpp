/*
 * Lays a glow filter over one white square and reads single pixels back to check colour, falloff,
 * knockout and scaling. A helper builds the filter settings, and another applies them and copies
 * the result, by its own origin, onto a clear 40 x 40 picture. Tests can therefore use fixed
 * coordinates however far the glow spreads: the square covers 10 to 29 both ways.
 */
#include "platform/render/Glow.h"

#include "Pixels.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::test;

namespace {

/// A white 20 x 20 square at (10, 10), and the glow of it laid at its place on a 40 x 40 picture.
Ref<BitmapData> glowOfSquare(const GlowFilter& f, double scale = 1)
{
    Raster square{make<BitmapData>(20, 20, true, 0xFFFFFFFFu), {10, 10}};
    Raster out = applyGlow(square, f, scale);
    auto p = make<BitmapData>(40, 40, true, 0u);
    p->copyPixels(*out.picture, out.picture->rect(), out.origin);
    return p;
}

GlowFilter glow(bool inner, bool knockout, double blur = 8)
{
    GlowFilter f;
    f.color = 0xFF0000;
    f.blurX = f.blurY = blur;
    f.strength = 2;
    f.quality = 2;
    f.inner = inner;
    f.knockout = knockout;
    return f;
}

TEST(Glow, OuterGlowFadesAwayFromTheSquare)
{
    auto p = glowOfSquare(glow(false, false));
    EXPECT_EQ(p->getPixel32(20, 20), 0xFFFFFFFFu) << "the square itself is untouched";
    // The square starts at x = 10, so x = 8 is the second pixel outside it and x = 4 the sixth.
    uint32_t close = p->getPixel32(8, 20), far = p->getPixel32(4, 20);
    EXPECT_EQ(close & 0xFFFFFF, 0xFF0000u) << "glow colour";
    EXPECT_GT(channel(close, 24), channel(far, 24));
    EXPECT_GT(channel(far, 24), 0);
    EXPECT_EQ(p->getPixel32(1, 1), 0u) << "beyond the blur's reach";
    // Corners glow less than the middle of a side at the same distance.
    EXPECT_LT(channel(p->getPixel32(8, 8), 24), channel(close, 24));
}

TEST(Glow, KnockoutLeavesOnlyTheGlow)
{
    auto p = glowOfSquare(glow(false, true));
    EXPECT_EQ(p->getPixel32(20, 20), 0u);
    EXPECT_GT(channel(p->getPixel32(8, 20), 24), 100);
}

TEST(Glow, InnerGlowColoursTheInsideOfTheEdge)
{
    auto p = glowOfSquare(glow(true, false));
    EXPECT_EQ(p->getPixel32(5, 20), 0u) << "nothing outside";
    uint32_t edge = p->getPixel32(10, 20), centre = p->getPixel32(20, 20);
    EXPECT_EQ(channel(edge, 24), 255);
    EXPECT_GT(channel(edge, 16), 200);
    // Red over white keeps the red channel high and lowers green, so green measures the strength
    // of the glow.
    EXPECT_LT(channel(edge, 8), 120) << "reddened at the edge";
    EXPECT_GT(channel(centre, 8), channel(edge, 8)) << "whiter towards the centre";

    auto knocked = glowOfSquare(glow(true, true));
    EXPECT_EQ(knocked->getPixel32(5, 20), 0u);
    EXPECT_LT(channel(knocked->getPixel32(20, 20), 24), channel(knocked->getPixel32(10, 20), 24));
}

TEST(Glow, BlurGrowsWithTheScale)
{
    // The square keeps its 20 pixels at both scales, so only a wider blur can widen the ink.
    auto one = glowOfSquare(glow(false, false, 6), 1), two = glowOfSquare(glow(false, false, 6), 2);
    EXPECT_GT(inkBounds(two).width, inkBounds(one).width);
}

} // namespace
