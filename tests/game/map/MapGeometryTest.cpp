// The map's two layers agree at every scale: what the display list shows over a stop covers what
// the strip has stamped there, and the strip never leaves its range.

#include "game/map/MapGeometry.h"
#include "game/map/MapNew.h"

#include <gtest/gtest.h>

using Runequay::MapGeometry;
using Runequay::MapNew;

namespace {

/// The view as the engine scales it for the map's design on a stage of that size.
MapGeometry scaledFor(double width, double height)
{
    MapGeometry g;
    const double shown = width / (MapNew::DESIGN_SIZE.x / MapNew::DESIGN_SIZE.y);
    g.ratio = {MapNew::DESIGN_SIZE.x / width, MapNew::DESIGN_SIZE.y / shown};
    g.offset = (shown - height) / 2;
    g.stageHeight = height;
    g.stripHeight = 3464 / g.ratio.y;
    return g;
}

double screenY(const MapGeometry& g, double designY) { return designY / g.ratio.y - g.offset; }

} // namespace

TEST(MapGeometry, MarkersAndQuestionMarksCoverTheirPlacesOnTheStripAtEveryScale)
{
    for (auto [w, h] : {std::pair{1280.0, 720.0}, {960.0, 720.0}, {2400.0, 1080.0}, {640.0, 480.0}}) {
        const MapGeometry g = scaledFor(w, h);
        for (int k = 0; k < 20; ++k) {
            SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)) + " stop " + std::to_string(k));
            EXPECT_NEAR(screenY(g, g.markerDesignY(k)), g.pos(k) + g.markerOnStrip(k).y, 1e-6);
            EXPECT_NEAR(MapNew::MARKER_X / g.ratio.x, g.stripX() + g.markerOnStrip(k).x, 1e-6);
            // The stamp is drawn where the mark was; the drawing's own numbers agree within a pixel.
            const int j = 9 - (k + 1) / 2;
            if (k % 2 == 1 && j >= 0) {
                EXPECT_NEAR(screenY(g, g.questionDesignY(k)), g.pos(k) + g.hiddenOnStrip(j).y, 1);
            }
            EXPECT_GE(g.pos(k), g.bottomLimit());
            EXPECT_LE(g.pos(k), MapNew::DRAG_TOP_LIMIT);
            EXPECT_GE(g.gap(k), 0);
        }
        // The strip's bottom stands on the stage's bottom at the first stop, and every stop is a
        // whole stop's height above the one before until the top limit takes over.
        EXPECT_DOUBLE_EQ(g.pos(0) + g.stripHeight, h);
        EXPECT_NEAR(g.pos(1) - g.pos(0), g.stop(), 1e-9);
        EXPECT_GT(g.gap(19), 0) << "the last stop is reached by moving the markers up";
    }
}
