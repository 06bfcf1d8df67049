/*
 * Records vector drawings in a Graphics list, rasterizes them and checks the pixels that come out.
 * Most results are first laid on a clear 64 x 64 picture at the raster's origin, so that checks
 * can use the coordinates of the drawing. Expected values come from plain geometry: stroke widths,
 * areas, transformed edges and the clip.
 */
#include "platform/render/GraphicsRaster.h"

#include "Pixels.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using namespace platform::test;

namespace {

// A clip far larger than the drawings here, so that it cuts nothing from them.
const Rectangle EVERYWHERE{-10000, -10000, 20000, 20000};

/// The raster laid onto a clear picture of `size` at its origin, for reading by coordinates.
Ref<BitmapData> placed(const Raster& r, int size = 64)
{
    auto out = make<BitmapData>(size, size, true, 0u);
    // A drawing that paints nothing has no picture, and the result then stays clear.
    if (r.picture)
        out->copyPixels(*r.picture, r.picture->rect(), r.origin);
    return out;
}

TEST(GraphicsRaster, FillAndStrokeEachShowInTheirColour)
{
    Graphics g;
    g.lineStyle(4, 0x0000FF);
    g.beginFill(0xFF0000, 0.5);
    g.drawRect(10, 10, 30, 20);
    g.endFill();
    auto p = placed(rasterize(g, {}, EVERYWHERE));
    EXPECT_TRUE(near(p->getPixel32(25, 20), 0x80FF0000u)) << "inside: the fill with its alpha";
    // The stroke is centred on the outline: 4 wide at x = 10, it covers 8 to 12, so pixel 8 is
    // blue and pixel 6 is clear.
    EXPECT_TRUE(near(p->getPixel32(10, 20), 0xFF0000FFu)) << "on the edge: the stroke over it";
    EXPECT_TRUE(near(p->getPixel32(8, 20), 0xFF0000FFu)) << "half the thickness outside";
    EXPECT_EQ(p->getPixel32(6, 20), 0u);
    EXPECT_EQ(p->getPixel32(25, 35), 0u);
}

TEST(GraphicsRaster, FillsAreEvenOddAndCloseByThemselves)
{
    Graphics g;
    g.beginFill(0x00FF00);
    g.drawRect(0, 0, 40, 40);
    g.drawRect(10, 10, 20, 20); // a hole
    g.moveTo(50, 0);            // an open triangle
    g.lineTo(60, 0);
    g.lineTo(50, 10);
    g.endFill();
    auto p = placed(rasterize(g, {}, EVERYWHERE));
    EXPECT_EQ(p->getPixel32(5, 5), 0xFF00FF00u);
    EXPECT_EQ(p->getPixel32(20, 20), 0u);
    // The closing side runs from (50, 10) to (60, 0). Pixel (52, 2) lies inside it, and (59, 9)
    // lies beyond it.
    EXPECT_EQ(p->getPixel32(52, 2), 0xFF00FF00u);
    EXPECT_EQ(p->getPixel32(59, 9), 0u);
}

TEST(GraphicsRaster, CurvesCirclesAndRoundRectsHaveTheirArea)
{
    struct Case {
        const char* name;
        void (*draw)(Graphics&);
        double area;
    };
    // The round rectangle's corners have radius 10, half the 20 given. Together they lose a 20 x
    // 20 square less a circle of radius 10, so the area is 1200 - 85.8, about 1114.
    const Case cases[] = {
        {"circle", [](Graphics& g) { g.drawCircle(30, 30, 20); }, M_PI * 400},
        {"ellipse", [](Graphics& g) { g.drawEllipse(5, 20, 50, 20); }, M_PI * 25 * 10},
        {"round_rect", [](Graphics& g) { g.drawRoundRect(0, 0, 40, 30, 20); }, 40 * 30 - (400 - M_PI * 100)},
        // A quadratic from (0, 40) through control (20, 0) to (40, 40), closed along the bottom:
        // the area under a parabola is 2/3 of its box.
        {"curve",
         [](Graphics& g) {
             g.moveTo(0, 40);
             g.curveTo(20, 0, 40, 40);
         },
         2.0 / 3 * 40 * 20},
    };
    for (const Case& c : cases) {
        Graphics g;
        g.beginFill(0x000000);
        c.draw(g);
        g.endFill();
        auto p = placed(rasterize(g, {}, EVERYWHERE));
        // Summing alpha counts an edge pixel by the part of it that is covered, so the total comes
        // within 1% of the true area.
        double covered = 0;
        for (uint32_t px : p->getPixels(p->rect()))
            covered += channel(px, 24) / 255.0;
        EXPECT_NEAR(covered, c.area, c.area * 0.01) << c.name;
    }
}

TEST(GraphicsRaster, DrawsAtTheTransformItShowsAt)
{
    Graphics g;
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, 10, 5);
    Raster r = rasterize(g, {2, 0, 0, 3, 7.5, 1}, EVERYWHERE);
    auto p = placed(r);
    // The rectangle spans x 7.5 to 27.5. A threshold of 250 drops the half-covered columns 7 and
    // 27, which leaves 8 to 26, or 19 columns.
    Rectangle ink = inkBounds(p, 250);
    EXPECT_EQ(ink, (Rectangle{8, 1, 19, 15})) << "20 x 15 pixels from x 7.5: half pixels at both ends";
    EXPECT_EQ(r.origin.x, std::floor(r.origin.x)) << "on whole pixels";
}

TEST(GraphicsRaster, HairlinesAreOnePixelAtAnyScale)
{
    Graphics g;
    g.lineStyle(0, 0xFFFFFF);
    g.moveTo(0, 0.5);
    g.lineTo(10, 0.5);
    auto p = placed(rasterize(g, Matrix::scaling(4, 4) * Matrix::translation(0, 0.125), EVERYWHERE));
    // The line reaches x = 40 after scaling, so column 20 crosses its middle. Any alpha counts, so
    // a line smeared over two rows would give 2.
    int rows = 0;
    for (int y = 0; y < 10; ++y)
        rows += channel(p->getPixel32(20, y), 24) > 0 ? 1 : 0;
    EXPECT_EQ(rows, 1);
}

TEST(GraphicsRaster, ClearFillsAndEmptyListsPaintNothing)
{
    Graphics hit;
    hit.beginFill(0xFF0000, 0);
    hit.drawRect(0, 0, 100, 100);
    EXPECT_FALSE(paintsAnything(hit));
    EXPECT_FALSE(rasterize(hit, {}, EVERYWHERE).picture);

    Graphics cut;
    cut.beginFill(0xFF0000);
    cut.drawRect(0, 0, 100, 100);
    Raster r = rasterize(cut, {}, {20, 30, 10, 10});
    ASSERT_TRUE(r.picture);
    // The origin is the clip's corner, not the shape's, because the raster holds only the part
    // inside the clip.
    EXPECT_EQ(r.origin, (Point{20, 30}));
    EXPECT_EQ(r.picture->width(), 10) << "cut to the clip";
}

} // namespace
