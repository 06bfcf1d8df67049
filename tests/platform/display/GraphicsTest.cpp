/*
 * Draws shapes through Graphics and checks the two answers derived from its commands: the bounding
 * box and whether a point is hit. The shapes sit in a table of drawing functions with expected
 * bounds and probe points, and one test runs each row on a new Graphics. A second test follows the
 * command list, the version number and the change callback through drawing and clearing.
 */
#include "platform/display/Graphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace platform;

namespace {

// A probe is a point with the answer expected from hits(). The name is printed on failure to tell
// the rows apart.
struct Drawing {
    std::string name;
    std::function<void(Graphics&)> draw;
    Rectangle bounds;
    std::vector<std::pair<Point, bool>> probes;
};

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<Drawing>& drawings()
{
    static const std::vector<Drawing> all{
        {"rect",
         [](Graphics& g) {
             g.beginFill(0xFF0000);
             g.drawRect(0, 0, 10, 10);
         },
         {0, 0, 10, 10},
         {{{5, 5}, true}, {{15, 5}, false}, {{-1, 5}, false}}},
        {"two rects in one fill leave a hole",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(0, 0, 20, 20);
             // Still the same fill, so the overlap is left out: (10, 10) lies in both rectangles
             // and is not hit.
             g.drawRect(5, 5, 10, 10);
             g.endFill();
         },
         {0, 0, 20, 20},
         {{{2, 2}, true}, {{10, 10}, false}}},
        {"two fills overlap without a hole",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(0, 0, 20, 20);
             // A new beginFill ends the fill before it, even without endFill. The rectangles now
             // belong to separate fills, and a point in both is hit.
             g.beginFill(0xFFFFFF);
             g.drawRect(5, 5, 10, 10);
         },
         {0, 0, 20, 20},
         {{{10, 10}, true}}},
        {"circle",
         [](Graphics& g) {
             g.beginFill(0);
             // Centre and radius: (6, 6) is about 8.5 from the centre and inside; (8, 8) is about
             // 11.3 away and outside, though still within the bounding box.
             g.drawCircle(0, 0, 10);
         },
         {-10, -10, 20, 20},
         {{{6, 6}, true}, {{8, 8}, false}}},
        {"ellipse",
         [](Graphics& g) {
             g.beginFill(0);
             // Unlike the circle, this takes the corner and size of a box. The centre is (20, 5),
             // and (2, 1) gives 0.81 + 0.64, above 1, so it lies outside.
             g.drawEllipse(0, 0, 40, 10);
         },
         {0, 0, 40, 10},
         {{{20, 5}, true}, {{2, 1}, false}}},
        {"round rect has round corners",
         [](Graphics& g) {
             g.beginFill(0);
             // The corner point (0.5, 0.5) is cut away, while (20, 0.5) on the straight part of
             // the same edge is hit.
             g.drawRoundRect(0, 0, 40, 20, 10);
         },
         {0, 0, 40, 20},
         {{{0.5, 0.5}, false}, {{20, 0.5}, true}}},
        {"a quadratic curve closes its fill",
         [](Graphics& g) {
             g.beginFill(0);
             g.moveTo(0, 0);
             // The bounds follow the curve, not its control point. At the middle y is half of 20,
             // so the height is 10 and (10, 11) misses. At x = 1 the curve has only reached y =
             // 1.9, so (1, 5) misses too.
             g.curveTo(10, 20, 20, 0);
             g.lineTo(0, 0);
             g.endFill();
         },
         {0, 0, 20, 10},
         {{{10, 5}, true}, {{10, 11}, false}, {{1, 5}, false}}},
        {"a stroke is hit within half its thickness",
         [](Graphics& g) {
             // Thickness 4 reaches 2 to each side and 2 past both ends, hence a box from -2 to
             // 102.
             g.lineStyle(4, 0xFF0000);
             g.moveTo(0, 0);
             g.lineTo(100, 0);
         },
         {-2, -2, 104, 4},
         {{{50, 1.5}, true}, {{50, -2.5}, false}}},
        {"a clear fill is hit",
         [](Graphics& g) {
             g.beginFill(0, 0);
             g.drawRect(0, 0, 10, 10);
         },
         {0, 0, 10, 10},
         {{{5, 5}, true}}},
        {"a path with neither fill nor line is nothing",
         [](Graphics& g) {
             g.moveTo(0, 0);
             g.lineTo(10, 10);
             g.lineTo(0, 10);
         },
         {},
         {{{2, 8}, false}}},
        {"a stroked rectangle grows by half the line",
         [](Graphics& g) {
             g.lineStyle(2);
             g.drawRect(0, 0, 10, 10);
             // Without arguments the line is switched off, so the segment to (60, 60) adds neither
             // bounds nor hits. The rectangle has no fill either: its edge is hit, its middle is
             // not.
             g.lineStyle();
             g.moveTo(50, 50);
             g.lineTo(60, 60);
         },
         {-1, -1, 12, 12},
         {{{5, 5}, false}, {{0, 5}, true}, {{55, 55}, false}}},
    };
    return all;
}

} // namespace

TEST(Graphics, BoundsAndHitsOfEachKindOfDrawing)
{
    for (const Drawing& d : drawings()) {
        Graphics g;
        d.draw(g);
        Rectangle b = g.bounds();
        // The tolerance allows for rounding in bounds computed from curves.
        EXPECT_NEAR(b.x, d.bounds.x, 1e-9) << d.name;
        EXPECT_NEAR(b.y, d.bounds.y, 1e-9) << d.name;
        EXPECT_NEAR(b.width, d.bounds.width, 1e-9) << d.name;
        EXPECT_NEAR(b.height, d.bounds.height, 1e-9) << d.name;
        for (auto [p, hit] : d.probes)
            EXPECT_EQ(g.hits(p), hit) << d.name << " at " << p.x << "," << p.y;
    }
}

TEST(Graphics, KeepsItsCommandsAndTellsItsOwnerOfChanges)
{
    Graphics g;
    int changes = 0;
    g.setOnChange([&] { ++changes; });
    // The top byte of the colour is dropped, 0x12345678 becoming 0x345678; opacity comes from the
    // second argument.
    g.beginFill(0x12345678, 0.5);
    g.drawRect(0, 0, 4, 4);
    ASSERT_EQ(g.commands().size(), 2u);
    auto fill = std::get<Graphics::BeginFill>(g.commands()[0]);
    EXPECT_EQ(fill.color, 0x345678u);
    EXPECT_EQ(fill.alpha, 0.5);
    EXPECT_TRUE(g.hits({1, 1}));

    // Clearing raises the version and does not reset it, so whoever remembers an old number can
    // tell that the drawing changed.
    auto version = g.version();
    g.clear();
    EXPECT_TRUE(g.empty());
    EXPECT_GT(g.version(), version);
    EXPECT_FALSE(g.hits({1, 1}));
    EXPECT_TRUE(g.bounds().isEmpty());
    // One call each for beginFill, drawRect and clear; the queries in between report nothing.
    EXPECT_EQ(changes, 3);
}
