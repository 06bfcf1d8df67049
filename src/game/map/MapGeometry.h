#pragma once
// Where the parts of the progress map stand for one scale of the view. The strip's picture is
// drawn at the view's scale, so its places are in stage pixels; the display list's are in design
// units. Both agree by construction: a marker drawn at `markerDesignY` covers the stop stamped at
// `markerOnStrip` while the strip stands at `pos`.

#include "platform/geom/Point.h"

namespace Runequay {

struct MapGeometry {
    /// `resizeViewRatio` of the view: design units per stage pixel.
    platform::Point ratio{1, 1};
    /// `resizeViewOffset`: how far the scaled view is moved up, in stage pixels.
    double offset = 0;
    double stageHeight = 0;
    /// The strip picture's height in stage pixels.
    double stripHeight = 0;

    /// The current view, the stage and a strip of that height.
    [[nodiscard]] static MapGeometry current(double stripHeight);

    /// One stop's height on the strip.
    [[nodiscard]] double stop() const;
    /// The lowest y the strip may take: its bottom on the stage's bottom.
    [[nodiscard]] double bottomLimit() const;
    /// Where the strip would stand to bring stop k to the marker row.
    [[nodiscard]] double target(int k) const;
    /// Where it stands for stop k: never above the top limit.
    [[nodiscard]] double pos(int k) const;
    /// How far stop k's marker stands higher on the screen because the strip met its top limit.
    [[nodiscard]] double gap(int k) const;
    /// Keeps a strip position between the bottom and the top limit.
    [[nodiscard]] double clamp(double y) const;

    [[nodiscard]] platform::Point markerOnStrip(int k) const;
    [[nodiscard]] platform::Point hiddenOnStrip(int j) const;
    [[nodiscard]] double stripX() const;
    /// The display list's y of stop k's marker while the strip stands at pos(k).
    [[nodiscard]] double markerDesignY(int k) const;
    /// The display list's y of the question mark that bursts at stop i.
    [[nodiscard]] double questionDesignY(int i) const;
};

} // namespace Runequay
