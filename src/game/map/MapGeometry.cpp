/*
 * Turns the map's design measures into stage positions for the scrolling strip and back. Dividing
 * by the ratio leads to stage units, multiplying leads back to design units. A snapshot of the
 * view is taken by current(), and every other method computes from it, so a new one is needed
 * after a resize.
 */
#include "game/map/MapGeometry.h"

#include "game/map/MapNew.h"

#include "engine/display/View.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"

#include <algorithm>

namespace Runequay {

using com::quorvane::display::View;

MapGeometry MapGeometry::current(double stripHeight)
{
    MapGeometry g;
    g.ratio = View::resizeViewRatio();
    g.offset = View::resizeViewOffset();
    g.stageHeight = platform::Platform::current().stage().stageHeight();
    g.stripHeight = stripHeight;
    return g;
}

double MapGeometry::stop() const { return MapNew::SCROLL_NUM / ratio.y; }

double MapGeometry::bottomLimit() const { return stageHeight - stripHeight; }

double MapGeometry::target(int k) const { return bottomLimit() + k * stop(); }

double MapGeometry::pos(int k) const { return std::min(MapNew::DRAG_TOP_LIMIT, target(k)); }

// How far stop k lies beyond the drag limit: zero while the target is within it, otherwise the
// excess.
double MapGeometry::gap(int k) const { return target(k) - pos(k); }

double MapGeometry::clamp(double y) const
{
    // std::clamp needs its low bound not above its high one. On a stage so tall that bottomLimit()
    // passes the drag limit, both bounds meet and the strip stays put.
    return std::clamp(y, std::min(bottomLimit(), MapNew::DRAG_TOP_LIMIT), MapNew::DRAG_TOP_LIMIT);
}

double MapGeometry::stripX() const { return MapNew::ROLLER_X / ratio.x; }

platform::Point MapGeometry::markerOnStrip(int k) const
{
    // Subtracting the stop's own target cancels the scroll: with the strip at target(k), the
    // marker stands at the same height for every k.
    return {(MapNew::MARKER_X - MapNew::ROLLER_X) / ratio.x,
            MapNew::SLIDES_Y / ratio.y - 2 * offset - bottomLimit() - k * stop()};
}

platform::Point MapGeometry::hiddenOnStrip(int j) const
{
    return {(MapNew::HIDDEN_X - MapNew::ROLLER_X) / ratio.x, (MapNew::HIDDEN_Y + 2 * MapNew::SCROLL_NUM * j) / ratio.y};
}

double MapGeometry::markerDesignY(int k) const { return MapNew::SLIDES_Y - (offset + gap(k)) * ratio.y; }

double MapGeometry::questionDesignY(int i) const { return MapNew::QUESTION_Y - (gap(i) + offset) * ratio.y; }

} // namespace Runequay
