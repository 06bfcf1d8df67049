/*
 * Plays vector commands through Cairo into a bitmap no larger than what can show. rasterize works
 * out the pixel box, points a Cairo surface at the new bitmap's own memory and visits each command
 * with one Painter. The Painter gathers segments for the fill and for the stroke side by side and
 * paints them only when a fill ends, so finish has to follow the last command. Points stay in the
 * drawing's own units, and Cairo's matrix takes them to pixels.
 */
#include "platform/render/GraphicsRaster.h"

#include <cairo.h>

#include <cmath>
#include <optional>
#include <variant>
#include <vector>

namespace platform {

namespace {

// One step of a path: x and y are where it ends, the other two pairs are the control points of a
// Cubic. Move and Line leave those at 0, and Close reads no coordinates.
struct Segment {
    enum Kind : uint8_t { Move, Line, Cubic, Close } kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;
};
using Path = std::vector<Segment>;

void setColor(cairo_t* cr, uint32_t rgb, double alpha)
{
    // Cairo takes unmultiplied channels from 0 to 1, so 0xFF8000 becomes 1, 0.502 and 0.
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0,
                          std::clamp(alpha, 0.0, 1.0));
}

void replay(cairo_t* cr, const Path& path)
{
    // Nothing left over from an earlier shape may join this one. The points pass through the
    // matrix in force now, so a later change of matrix does not move them.
    cairo_new_path(cr);
    for (const Segment& s : path) {
        switch (s.kind) {
        case Segment::Move:
            cairo_move_to(cr, s.x, s.y);
            break;
        case Segment::Line:
            cairo_line_to(cr, s.x, s.y);
            break;
        case Segment::Cubic:
            cairo_curve_to(cr, s.x1, s.y1, s.x2, s.y2, s.x, s.y);
            break;
        case Segment::Close:
            cairo_close_path(cr);
            break;
        }
    }
}

/// Replays drawing commands with the painting order of the display list: a fill is painted when
/// it ends, and the strokes drawn while it was open go over it.
class Painter {
public:
    explicit Painter(cairo_t* cr) : _cr(cr) {}

    void operator()(const Graphics::BeginFill& f)
    {
        // A fill left open is painted here, beneath the new one.
        endFill();
        _fill = f;
    }
    void operator()(const Graphics::BeginBitmapFill& f)
    {
        endFill();
        _fill = f;
    }
    void operator()(const Graphics::EndFill&) { endFill(); }
    void operator()(const Graphics::LineStyle& s)
    {
        // The segments so far belong to the old style and must be set aside before _line changes.
        // The new path then starts at the pen, so that a LineTo can follow without a MoveTo.
        keepStroke();
        _line = s;
        _stroke.push_back({Segment::Move, 0, 0, 0, 0, _pen.x, _pen.y});
    }
    void operator()(const Graphics::MoveTo& m)
    {
        _pen = {m.x, m.y};
        add({Segment::Move, 0, 0, 0, 0, m.x, m.y}, true);
    }
    void operator()(const Graphics::LineTo& l)
    {
        add({Segment::Line, 0, 0, 0, 0, l.x, l.y});
        // The pen moves after add, which may need the old position to open the fill path.
        _pen = {l.x, l.y};
    }
    void operator()(const Graphics::CurveTo& q)
    {
        // The quadratic as the cubic with the same curve.
        double c1x = _pen.x + 2.0 / 3 * (q.controlX - _pen.x), c1y = _pen.y + 2.0 / 3 * (q.controlY - _pen.y);
        // Each cubic control point lies two thirds of the way from its end to the quadratic's:
        // from 0 to 9 with the control at 6, they are 4 and 7.
        double c2x = q.x + 2.0 / 3 * (q.controlX - q.x), c2y = q.y + 2.0 / 3 * (q.controlY - q.y);
        add({Segment::Cubic, c1x, c1y, c2x, c2y, q.x, q.y});
        _pen = {q.x, q.y};
    }
    void operator()(const Graphics::DrawRect& r)
    {
        closed({{Segment::Move, 0, 0, 0, 0, r.x, r.y},
                {Segment::Line, 0, 0, 0, 0, r.x + r.width, r.y},
                {Segment::Line, 0, 0, 0, 0, r.x + r.width, r.y + r.height},
                {Segment::Line, 0, 0, 0, 0, r.x, r.y + r.height}},
               {r.x, r.y});
    }
    void operator()(const Graphics::DrawRoundRect& r)
    {
        // The command gives the whole width of the corner's ellipse, so half of it is the radius,
        // held to half the side so that two corners cannot overlap. An ellipse 40 wide gives 20 on
        // a side of 100, but 15 on a side of 30.
        double rx = std::min(std::abs(r.ellipseWidth) / 2, std::abs(r.width) / 2);
        // A negative height stands for a round corner, as high as it is wide.
        double eh = r.ellipseHeight < 0 ? r.ellipseWidth : r.ellipseHeight;
        double ry = std::min(std::abs(eh) / 2, std::abs(r.height) / 2);
        double l = r.x, t = r.y, rr = r.x + r.width, b = r.y + r.height;
        Path p{{Segment::Move, 0, 0, 0, 0, l + rx, t}, {Segment::Line, 0, 0, 0, 0, rr - rx, t}};
        // With y pointing down, -90 degrees is the top, 0 the right, 90 the bottom and 180 the
        // left. Each arc starts where the side before it stops, and the last one ends at the
        // path's first point.
        corner(p, rr - rx, t + ry, rx, ry, -M_PI / 2);
        p.push_back({Segment::Line, 0, 0, 0, 0, rr, b - ry});
        corner(p, rr - rx, b - ry, rx, ry, 0);
        p.push_back({Segment::Line, 0, 0, 0, 0, l + rx, b});
        corner(p, l + rx, b - ry, rx, ry, M_PI / 2);
        p.push_back({Segment::Line, 0, 0, 0, 0, l, t + ry});
        corner(p, l + rx, t + ry, rx, ry, M_PI);
        closed(p, {l + rx, t});
    }
    void operator()(const Graphics::DrawCircle& c) { ellipse(c.x, c.y, c.radius, c.radius); }
    void operator()(const Graphics::DrawEllipse& e)
    {
        // From the box to centre and radii: x 10 and width 40 give a centre at 30 and a radius of
        // 20.
        ellipse(e.x + e.width / 2, e.y + e.height / 2, e.width / 2, e.height / 2);
    }

    // Also needed when no fill is open, because endFill is what paints the waiting strokes.
    void finish() { endFill(); }

private:
    using Fill = std::variant<std::monostate, Graphics::BeginFill, Graphics::BeginBitmapFill>;

    [[nodiscard]] bool filling() const { return _fill.index() != 0; }
    [[nodiscard]] bool stroking() const { return !_line.none && _line.alpha > 0; }

    // Feeds both paths. A fill path that would begin with a line or curve first gets a move to the
    // pen. With no visible stroke only moves reach the stroke path, and keepStroke does not count
    // those as drawn.
    void add(const Segment& s, bool isMove = false)
    {
        if (filling()) {
            if (_fillPath.empty() && !isMove)
                _fillPath.push_back({Segment::Move, 0, 0, 0, 0, _pen.x, _pen.y});
            _fillPath.push_back(s);
        }
        if (stroking() || isMove)
            _stroke.push_back(s);
    }

    // Adds a whole shape. Close draws the last side, which is why DrawRect lists only three lines,
    // and `end` is the shape's first point, where Cairo's current point also is after a close.
    void closed(const Path& p, Point end)
    {
        for (const Segment& s : p)
            add(s, s.kind == Segment::Move);
        add({Segment::Close});
        _pen = end;
    }

    // A quarter of an ellipse about (cx, cy), from angle `from` on, a quarter turn clockwise on screen.
    static void corner(Path& p, double cx, double cy, double rx, double ry, double from)
    {
        constexpr double K = 0.5522847498307936; // 4/3 (sqrt 2 - 1): a quarter circle as one cubic
        double a0 = from, a1 = from + M_PI / 2;
        double x0 = cx + rx * std::cos(a0), y0 = cy + ry * std::sin(a0);
        double x1 = cx + rx * std::cos(a1), y1 = cy + ry * std::sin(a1);
        // The control points lie on the tangents at both ends, K radii away. Radius 10 about the
        // origin from angle 0 runs from (10, 0) by (10, 5.52) and (5.52, 10) to (0, 10).
        p.push_back({Segment::Cubic, x0 - K * rx * std::sin(a0), y0 + K * ry * std::cos(a0), x1 + K * rx * std::sin(a1),
                     y1 - K * ry * std::cos(a1), x1, y1});
    }

    void ellipse(double cx, double cy, double rx, double ry)
    {
        Path p{{Segment::Move, 0, 0, 0, 0, cx + rx, cy}};
        for (int q = 0; q < 4; ++q)
            corner(p, cx, cy, rx, ry, q * M_PI / 2);
        closed(p, {cx + rx, cy});
    }

    // Queues the stroke with its style instead of painting it, so that an open fill can go down
    // first. A path of moves alone, or one whose style does not show, is dropped.
    void keepStroke()
    {
        bool drawn =
            std::any_of(_stroke.begin(), _stroke.end(), [](const Segment& s) { return s.kind != Segment::Move; });
        if (drawn && stroking())
            _pending.push_back({_stroke, _line});
        _stroke.clear();
    }

    void paintStrokes()
    {
        keepStroke();
        for (const auto& [path, style] : _pending) {
            replay(_cr, path);
            cairo_save(_cr);
            if (style.thickness <= 0) {
                // The path was already set in pixels by replay, so resetting the matrix changes
                // the pen's width and not the shape.
                cairo_identity_matrix(_cr); // a hairline is one pixel at any scale
                cairo_set_line_width(_cr, 1);
            } else {
                cairo_set_line_width(_cr, style.thickness);
            }
            cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
            setColor(_cr, style.color, style.alpha);
            cairo_stroke(_cr);
            cairo_restore(_cr);
        }
        _pending.clear();
        // The style outlives the painting, so later segments need a starting point at the pen.
        _stroke.push_back({Segment::Move, 0, 0, 0, 0, _pen.x, _pen.y});
    }

    // Fixes the painting order: the fill, then the strokes queued while it was open. The fill is
    // reset even if nothing was painted.
    void endFill()
    {
        if (filling() && !_fillPath.empty()) {
            replay(_cr, _fillPath);
            // Under even-odd, a rectangle drawn inside another in the same fill leaves a hole.
            cairo_set_fill_rule(_cr, CAIRO_FILL_RULE_EVEN_ODD);
            if (const auto* solid = std::get_if<Graphics::BeginFill>(&_fill)) {
                if (solid->alpha > 0) {
                    setColor(_cr, solid->color, solid->alpha);
                    cairo_fill(_cr);
                }
            } else if (const auto* bf = std::get_if<Graphics::BeginBitmapFill>(&_fill);
                       bf && bf->bitmap && !bf->bitmap->disposed()) {
                paintBitmap(*bf);
            }
        }
        _fill = std::monostate{};
        _fillPath.clear();
        paintStrokes();
    }

    void paintBitmap(const Graphics::BeginBitmapFill& f)
    {
        BitmapData& b = *f.bitmap;
        cairo_surface_t* s = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(b.data()), CAIRO_FORMAT_ARGB32, b.width(), b.height(), b.stride());
        cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
        // Cairo's pattern matrix leads from drawing units to bitmap pixels, the reverse of the
        // fill's matrix. For a fill that doubles the bitmap, unit 10 reads pixel 5.
        Matrix inv = f.matrix.inverted();
        cairo_matrix_t m{inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty};
        cairo_pattern_set_matrix(p, &m);
        // Without repeat, the bitmap's edge pixels carry on outwards over the rest of the shape.
        cairo_pattern_set_extend(p, f.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(p, f.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_set_source(_cr, p);
        cairo_fill(_cr);
        cairo_pattern_destroy(p);
        cairo_surface_destroy(s);
    }

    cairo_t* _cr;
    Fill _fill;
    Path _fillPath;
    Graphics::LineStyle _line{true};
    Path _stroke;
    // Finished strokes in drawing order, waiting for the fill beneath them.
    std::vector<std::pair<Path, Graphics::LineStyle>> _pending;
    Point _pen;
};

} // namespace

// Looks at styles and not at shapes: a visible style with nothing drawn in it still gives true.
bool paintsAnything(const Graphics& graphics)
{
    for (const Graphics::Command& c : graphics.commands()) {
        if (const auto* f = std::get_if<Graphics::BeginFill>(&c); f && f->alpha > 0)
            return true;
        if (std::holds_alternative<Graphics::BeginBitmapFill>(c))
            return true;
        if (const auto* l = std::get_if<Graphics::LineStyle>(&c); l && !l->none && l->alpha > 0)
            return true;
    }
    return false;
}

Raster rasterize(const Graphics& graphics, const Matrix& transform, const Rectangle& clip)
{
    // A zero determinant squashes the drawing to a line or a point, and Cairo cannot work with a
    // matrix that has no inverse.
    if (!paintsAnything(graphics) || transform.determinant() == 0)
        return {};
    Rectangle b = transform.apply(graphics.bounds());
    // A hairline's width is in pixels and does not follow the transform, so two pixels more on
    // each side hold it and the soft edges.
    b = Rectangle{b.x - 2, b.y - 2, b.width + 4, b.height + 4}.intersected(clip);
    if (b.isEmpty())
        return {};
    // Outwards to whole pixels: a box from 3.4 to 7.2 starts at 3 and is 5 wide.
    double l = std::floor(b.x), t = std::floor(b.y);
    int w = int(std::ceil(b.right()) - l), h = int(std::ceil(b.bottom()) - t);
    auto picture = make<BitmapData>(w, h, true, 0u);

    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture->data()),
                                                             CAIRO_FORMAT_ARGB32, w, h, picture->stride());
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, -l, -t);
    cairo_matrix_t m{transform.a, transform.b, transform.c, transform.d, transform.tx, transform.ty};
    // Cairo applies the matrix added last first, so points go through `transform` and are then
    // shifted to the raster's corner.
    cairo_transform(cr, &m);
    Painter painter(cr);
    for (const Graphics::Command& c : graphics.commands())
        std::visit(painter, c);
    painter.finish();
    cairo_destroy(cr);
    // Cairo must have written its last pixel before the bitmap is marked as changed and handed
    // out.
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    picture->changed();
    return {picture, {l, t}};
}

} // namespace platform
