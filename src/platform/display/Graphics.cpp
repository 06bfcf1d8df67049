/*
 * Records drawing calls as a command list and answers bounds and hit questions from a flattened
 * copy of it. Each call appends a command through add, which raises the version, drops the
 * flattened copy and then tells the owner. The next bounds or hits call replays the whole list
 * through a Flattener, which turns curves and round shapes into straight segments, and the outcome
 * is kept until the list changes again.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

using Polygon = std::vector<Point>;

constexpr int CURVE_STEPS = 16;
constexpr int ELLIPSE_STEPS = 48;
constexpr int CORNER_STEPS = 8;

// The last point stops one step (7.5 degrees) short of the first, so the outline is left open;
// users of the polygon close it themselves.
void appendEllipse(Polygon& out, double cx, double cy, double rx, double ry)
{
    for (int i = 0; i < ELLIPSE_STEPS; ++i) {
        double t = 2 * std::numbers::pi * i / ELLIPSE_STEPS;
        out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
}

/// A quarter of an ellipse around a rounded corner, from angle `from` on.
void appendCorner(Polygon& out, double cx, double cy, double rx, double ry, double from)
{
    // The inclusive end gives nine points, so both ends of the quarter are present and the
    // straight sides between corners join them exactly.
    for (int i = 0; i <= CORNER_STEPS; ++i) {
        double t = from + (std::numbers::pi / 2) * i / CORNER_STEPS;
        out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
}

double distanceToSegment(Point p, Point a, Point b)
{
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // A segment of zero length is measured as the point a, which avoids a division by zero.
    // Clamping keeps the nearest point on the segment: for a = (0, 0), b = (10, 0) and p = (13,
    // 4), t falls from 1.3 to 1 and the distance is 5.
    double t = len2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

/// Even-odd crossing count of a horizontal ray from p against one closed polygon.
bool crossesOdd(const Polygon& poly, Point p)
{
    bool inside = false;
    // j starts at the last point, so the closing edge is tested as well. For an empty polygon it
    // wraps around, but the body then never runs.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        // Comparing both ends with the same strict test counts a vertex on the ray for one of its
        // two edges where the outline passes through. It also rules out level edges, so the
        // division never meets a zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

} // namespace

namespace {
/// The commands flattened into polygons and polylines, for measuring and hit tests.
struct FlatShape {
    struct Stroke {
        Polygon points;
        double halfWidth = 0;
    };
    // One group per begun fill; the polygons of a group are combined even-odd, those of different
    // groups are not.
    std::vector<std::vector<Polygon>> fills;
    std::vector<Stroke> strokes;
    Rectangle bounds;
};

// Holds the pen and the open contours between commands, so one instance must see the whole list in
// order, followed by finish.
class Flattener {
public:
    explicit Flattener(FlatShape& out) : _out(out), _path{_pen}, _stroke{_pen} {}

    void operator()(const Graphics::BeginFill&) { beginFill(); }
    void operator()(const Graphics::BeginBitmapFill&) { beginFill(); }
    void operator()(const Graphics::EndFill&)
    {
        closeFill();
        _filling = false;
    }
    void operator()(const Graphics::LineStyle& s)
    {
        // The line so far is stored first, so that it keeps the width it was drawn with.
        endStroke();
        _stroking = !s.none;
        // Anything thinner than 1 is measured as 1: a hairline gets a half width of 0.5, a
        // thickness of 4 gets 2.
        _halfWidth = std::max(s.thickness, 1.0) / 2;
    }
    void operator()(const Graphics::MoveTo& m) { moveTo({m.x, m.y}); }
    void operator()(const Graphics::LineTo& l) { lineTo({l.x, l.y}); }
    void operator()(const Graphics::CurveTo& c)
    {
        // Copied because lineTo moves the pen at each step. From (0, 0) with control (5, 10) to
        // (10, 0), step 8 has t = 0.5 and yields (5, 5).
        Point from = _pen;
        for (int i = 1; i <= CURVE_STEPS; ++i) {
            double t = double(i) / CURVE_STEPS, u = 1 - t;
            lineTo({u * u * from.x + 2 * u * t * c.controlX + t * t * c.x,
                    u * u * from.y + 2 * u * t * c.controlY + t * t * c.y});
        }
    }
    void operator()(const Graphics::DrawRect& r)
    {
        closedShape({{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}});
    }
    void operator()(const Graphics::DrawRoundRect& r)
    {
        // Ellipse sizes are full diameters, hence the halving. The cap at half the side keeps
        // corners from overlapping: a width of 100 with an ellipse of 300 gives a radius of 50.
        double rx = std::min(std::abs(r.ellipseWidth) / 2, std::abs(r.width) / 2);
        double ry =
            std::min(std::abs(r.ellipseHeight < 0 ? r.ellipseWidth : r.ellipseHeight) / 2, std::abs(r.height) / 2);
        Polygon p;
        double pi = std::numbers::pi;
        // The corners run top right, bottom right, bottom left, top left, each ending where the
        // next side starts; another order would cross the outline.
        appendCorner(p, r.x + r.width - rx, r.y + ry, rx, ry, -pi / 2);
        appendCorner(p, r.x + r.width - rx, r.y + r.height - ry, rx, ry, 0);
        appendCorner(p, r.x + rx, r.y + r.height - ry, rx, ry, pi / 2);
        appendCorner(p, r.x + rx, r.y + ry, rx, ry, pi);
        closedShape(std::move(p));
    }
    void operator()(const Graphics::DrawCircle& c)
    {
        Polygon p;
        appendEllipse(p, c.x, c.y, c.radius, c.radius);
        closedShape(std::move(p));
    }
    void operator()(const Graphics::DrawEllipse& e)
    {
        Polygon p;
        appendEllipse(p, e.x + e.width / 2, e.y + e.height / 2, e.width / 2, e.height / 2);
        closedShape(std::move(p));
    }

    // Stores the contour and line still open after the last command; without it they would be
    // missing from the result.
    void finish()
    {
        closeFill();
        endStroke();
    }

private:
    void beginFill()
    {
        // The open contour must be stored before a new group is added, since closeFill appends to
        // the last group.
        closeFill();
        _filling = true;
        _out.fills.emplace_back();
        _path = {_pen};
    }
    void closeFill()
    {
        // Fewer than three points enclose nothing. Filling stays on, so the next contour joins the
        // same group and can cut a hole.
        if (_filling && _path.size() > 2)
            _out.fills.back().push_back(_path);
        _path = {_pen};
    }
    void endStroke()
    {
        if (_stroking && _stroke.size() > 1)
            _out.strokes.push_back({_stroke, _halfWidth});
        _stroke = {_pen};
    }
    void moveTo(Point p)
    {
        // The pen moves first because closeFill and endStroke restart their paths from it.
        _pen = p;
        closeFill();
        endStroke();
    }
    void lineTo(Point p)
    {
        _pen = p;
        if (_filling)
            _path.push_back(p);
        if (_stroking)
            _stroke.push_back(p);
    }
    void closedShape(Polygon p)
    {
        if (p.empty())
            return;
        // Ends open contours and leaves the pen on the shape's first point, where a following
        // lineTo starts.
        moveTo(p.front());
        if (_filling)
            _out.fills.back().push_back(p);
        if (_stroking) {
            // Strokes are measured as open polylines, so the first point is repeated to include
            // the closing side.
            Polygon ring = p;
            ring.push_back(p.front());
            _out.strokes.push_back({std::move(ring), _halfWidth});
        }
        _path = {_pen};
        _stroke = {_pen};
    }

    FlatShape& _out;
    bool _filling = false;
    bool _stroking = false;
    double _halfWidth = 0.5;
    // Must stay declared before the two paths, which the constructor initialises from it.
    Point _pen;
    Polygon _path;
    Polygon _stroke;
};

} // namespace

struct Graphics::Flat : FlatShape {};

Graphics::Graphics() = default;
// Defined where Flat is complete, as the unique_ptr needs that to destroy it.
Graphics::~Graphics() = default;

void Graphics::add(Command c)
{
    _commands.push_back(std::move(c));
    changed();
}

void Graphics::clear()
{
    // Clearing an empty list leaves the version alone, so drawing caches stay valid.
    if (_commands.empty())
        return;
    _commands.clear();
    changed();
}

void Graphics::changed()
{
    // Version and cache are settled before the callback, so an owner that asks for bounds there
    // gets the new ones.
    ++_version;
    _flat.reset(); // measured again when next asked
    if (_onChange)
        _onChange();
}

// Only the low 24 bits of the color are kept; opacity comes from alpha alone.
void Graphics::beginFill(uint32_t color, double alpha) { add(BeginFill{color & 0xFFFFFF, alpha}); }

void Graphics::beginBitmapFill(BitmapData& bitmap, const Matrix& matrix, bool repeat, bool smooth)
{
    add(BeginBitmapFill{RefPtr<BitmapData>(&bitmap), matrix, repeat, smooth});
}

void Graphics::endFill() { add(EndFill{}); }

void Graphics::lineStyle() { add(LineStyle{true, 0, 0, 1}); }

void Graphics::lineStyle(double thickness, uint32_t color, double alpha)
{
    add(LineStyle{false, thickness, color & 0xFFFFFF, alpha});
}

void Graphics::moveTo(double x, double y) { add(MoveTo{x, y}); }
void Graphics::lineTo(double x, double y) { add(LineTo{x, y}); }

void Graphics::curveTo(double controlX, double controlY, double x, double y) { add(CurveTo{controlX, controlY, x, y}); }

void Graphics::drawRect(double x, double y, double width, double height) { add(DrawRect{x, y, width, height}); }

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth, double ellipseHeight)
{
    add(DrawRoundRect{x, y, width, height, ellipseWidth, ellipseHeight < 0 ? ellipseWidth : ellipseHeight});
}

void Graphics::drawCircle(double x, double y, double radius) { add(DrawCircle{x, y, radius}); }

void Graphics::drawEllipse(double x, double y, double width, double height) { add(DrawEllipse{x, y, width, height}); }

// The returned reference lasts until the next change, which discards the cache.
const Graphics::Flat& Graphics::flat() const
{
    if (_flat)
        return *_flat;
    _flat = std::make_unique<Flat>();
    Flattener f(*_flat);
    for (const auto& c : _commands)
        std::visit(f, c);
    f.finish();

    // The first point sets the box; growing from zeros would stretch every shape to the origin.
    // With no points the bounds keep their default.
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    auto grow = [&](Point p, double pad) {
        if (!any) {
            l = p.x - pad, t = p.y - pad, r = p.x + pad, b = p.y + pad;
            any = true;
            return;
        }
        l = std::min(l, p.x - pad), t = std::min(t, p.y - pad);
        r = std::max(r, p.x + pad), b = std::max(b, p.y + pad);
    };
    for (const auto& group : _flat->fills)
        for (const auto& poly : group)
            for (const Point& p : poly)
                grow(p, 0);
    // A line from (0, 0) to (10, 0) of thickness 4 gives x = -2, y = -2, width 14, height 4.
    for (const auto& s : _flat->strokes)
        for (const Point& p : s.points)
            grow(p, s.halfWidth);
    if (any)
        _flat->bounds = {l, t, r - l, b - t};
    return *_flat;
}

Rectangle Graphics::bounds() const { return flat().bounds; }

bool Graphics::hits(Point p) const
{
    const Flat& f = flat();
    const Rectangle& b = f.bounds;
    if (p.x < b.x || p.y < b.y || p.x > b.right() || p.y > b.bottom())
        return false;
    for (const auto& group : f.fills) {
        // Parity runs over the whole group: a point in two nested rectangles of one fill flips
        // twice and lies in a hole.
        bool inside = false;
        for (const auto& poly : group)
            if (crossesOdd(poly, p))
                inside = !inside;
        if (inside)
            return true;
    }
    for (const auto& s : f.strokes)
        for (std::size_t i = 1; i < s.points.size(); ++i)
            if (distanceToSegment(p, s.points[i - 1], s.points[i]) <= s.halfWidth)
                return true;
    return false;
}

} // namespace platform
