/*
 * Displaces pixels by steps looked up from a map picture, writing the result to a separate bitmap.
 * A filtered draw asks `area` for the space to fill and `reach` for the border the content needs,
 * then calls `apply`. The setters go through `changed`, which raises the version that drawing code
 * compares to find a stale picture.
 */
#include "platform/gpu/DisplacementMapFilter.h"

#include "platform/core/Loop.h"

#include <algorithm>
#include <cmath>

namespace platform {

DisplacementMapFilter::DisplacementMapFilter(Ref<GpuTexture> map, ColorChannel componentX, ColorChannel componentY,
                                             double scaleX, double scaleY)
    : _map(std::move(map)), _componentX(componentX), _componentY(componentY), _scaleX(scaleX), _scaleY(scaleY)
{}

void DisplacementMapFilter::changed()
{
    // This count fills the high half of `version()`, so swapping in a map with a lower version of
    // its own still gives a new number.
    ++_version;
    if (Loop* loop = Loop::currentOrNull())
        loop->requestFrame();
}

void DisplacementMapFilter::setMap(Ref<GpuTexture> map)
{
    _map = std::move(map);
    changed();
}

void DisplacementMapFilter::setRepeat(bool on)
{
    if (on != _repeat) {
        _repeat = on;
        changed();
    }
}

void DisplacementMapFilter::setMargins(const Margins& m)
{
    if (!(m == _margins)) {
        _margins = m;
        changed();
    }
}

void DisplacementMapFilter::setMapOffset(Point offset)
{
    if (!(offset == _offset)) {
        _offset = offset;
        changed();
    }
}

Rectangle DisplacementMapFilter::area(const Rectangle& b) const
{
    // Bounds {0, 0, 100, 50} with margins of 10 left and 5 top become {-10, -5, 110, 55}.
    Rectangle r{b.x - _margins.left, b.y - _margins.top, b.width + _margins.left + _margins.right,
                b.height + _margins.top + _margins.bottom};
    return r.isEmpty() ? Rectangle{} : r;
}

int DisplacementMapFilter::reach() const
{
    // Half the larger scale bounds the step either way, and the extra pixel is spare room. A scale
    // of 20 gives 11, while the steps run from -10 to 10.
    return int(std::ceil(std::max(std::abs(_scaleX), std::abs(_scaleY)) / 2)) + 1;
}

// A pixel's centre moves by (value - 128) * scale / 256; with whole-pixel origins the source
// pixel is the destination's plus a step that depends on the map's value only, so both axes
// take their steps from tables and the map is walked a row at a time.
void DisplacementMapFilter::apply(const BitmapData& content, const Point& contentOrigin, BitmapData& out,
                                  const Point& origin) const
{
    const BitmapData& m = _map->bitmap();
    int w = out.width(), h = out.height(), cw = content.width(), ch = content.height();
    int ox = int(origin.x), oy = int(origin.y);
    int cx = ox - int(contentOrigin.x), cy = oy - int(contentOrigin.y); // out (0, 0) in content pixels
    std::array<int, 256> stepX{}, stepY{};
    for (int v = 0; v < 256; ++v) {
        // Adding 0.5 before the floor rounds to the nearest whole pixel: at scale 20, value 255
        // gives 9.92 and so 10, 128 gives 0, and 0 gives -10.
        stepX[v] = int(std::floor(0.5 + (v - 128) * _scaleX / 256));
        stepY[v] = int(std::floor(0.5 + (v - 128) * _scaleY / 256));
    }
    int mw = m.disposed() ? 0 : m.width(), mh = m.disposed() ? 0 : m.height();
    // the map column of out column 0, and its row for out row 0
    int mx0 = ox + int(std::floor(0.5 - _offset.x)), my0 = oy + int(std::floor(0.5 - _offset.y));
    // In C++ the remainder of a negative number is not positive, so -1 over 4 needs the second
    // step to become 3.
    auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    const uint32_t* from = content.data();
    uint32_t* to = out.data();
    for (int row = 0; row < h; ++row) {
        int my = my0 + row;
        bool rowOnMap = mh > 0 && (_repeat || (my >= 0 && my < mh));
        const uint32_t* mapRow = rowOnMap ? m.data() + std::size_t(_repeat ? wrap(my, mh) : my) * mw : nullptr;
        int mx = mw > 0 && _repeat ? wrap(mx0, mw) : mx0;
        for (int col = 0; col < w; ++col, ++mx) {
            if (_repeat && mx == mw)
                mx = 0;
            int dx = 0, dy = 0;
            if (mapRow && (_repeat || (mx >= 0 && mx < mw))) {
                uint32_t value = mapRow[mx];
                if (value >> 24 != 255)
                    value = unmultiply(value);
                dx = stepX[(value >> int(_componentX)) & 255u];
                dy = stepY[(value >> int(_componentY)) & 255u];
            }
            int sx = cx + col + dx, sy = cy + row + dy;
            bool inside = sx >= 0 && sy >= 0 && sx < cw && sy < ch;
            // A source outside the content gives a transparent pixel. `out` must not be `content`,
            // since a step may lead back to a pixel already written.
            to[std::size_t(row) * w + col] = inside ? from[std::size_t(sy) * cw + sx] : 0;
        }
    }
    out.changed();
}

} // namespace platform
