/*
 * Draws elements by id through librsvg and crops the result to the pixels they paint. The
 * constructor turns the document into text once, so later changes to it have no effect here;
 * `load` wraps that text in a new root for whatever view is wanted. `render` measures the pieces
 * on `_whole`, then loads a handle for just the picture's area, draws into it and scans the alpha.
 * While paint touches an edge that could still move outwards, it repeats this with a wider margin.
 */
#include "bake/SvgRenderer.h"

#include "bake/BakeError.h"

#include <cmath>
#include <cstring>
#include <librsvg/rsvg.h>
#include <sstream>
#include <utility>

namespace bake {

using platform::Matrix;
using platform::Rectangle;

namespace {

// Room first for strokes and soft shadows, which librsvg leaves out of an element's bounds; a
// picture that still reaches its edge is drawn again with more.
constexpr double FIRST_MARGIN = 24;
// The margin grows fourfold each time: 24, 96, 384, 1536, 6144 units. The fifth result is kept
// even if paint still reaches the edge.
constexpr int ATTEMPTS = 5;
constexpr double MAX_PIXELS = 12000.0 * 12000.0;

struct PixelBox {
    int left, top, right, bottom; // right and bottom exclusive
    [[nodiscard]] bool empty() const { return right <= left; }
};

// The box starts inside out, with left = w and right = 0, so a surface without paint leaves it
// empty. All four sides are updated together, which is why testing left and right is enough.
PixelBox paintedBox(cairo_surface_t* s)
{
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    PixelBox box{w, h, 0, 0};
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x + 1);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y + 1);
            }
    }
    return box;
}

// The stream's default of six digits would turn 1234.5678 into 1234.57 and shift the view.
std::string number(double v)
{
    std::ostringstream s;
    s.precision(12);
    s << v;
    return s.str();
}

std::string escaped(std::string_view v)
{
    std::string out;
    for (char c : v)
        out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '"' ? "&quot;" : std::string(1, c);
    return out;
}

// Takes ownership of `error`. The message is copied first because it is freed along with it.
[[noreturn]] void failWith(GError* error, const std::string& what)
{
    std::string why = error ? error->message : "unknown error";
    if (error)
        g_error_free(error);
    throw BakeError("librsvg cannot " + what + ": " + why);
}

} // namespace

// Owns one reference to the librsvg handle, together with the view it was loaded for. That view is
// passed again when measuring and drawing, so that drawing units map to themselves.
struct SvgRenderer::Handle {
    RsvgHandle* rsvg = nullptr;
    RsvgRectangle view{};

    Handle() = default;
    Handle(RsvgHandle* h, const Rectangle& r) : rsvg(h), view{r.x, r.y, r.width, r.height} {}
    // The source is left null, so only one of the two objects releases the reference.
    Handle(Handle&& o) noexcept : rsvg(std::exchange(o.rsvg, nullptr)), view(o.view) {}
    Handle& operator=(Handle&&) = delete;
    ~Handle()
    {
        if (rsvg)
            g_object_unref(rsvg);
    }
};

SvgRenderer::SvgRenderer(const pugi::xml_document& drawing, double width, double height)
    : _width(width), _height(height)
{
    // librsvg makes every filter layer as large as the document's viewport, so each picture gets a
    // viewport of its own size. An inner <svg> keeps the document's size for lengths in percent.
    pugi::xml_node root = drawing.document_element();
    // Other root attributes are kept, since the content may rely on them, as with namespace
    // declarations. The three skipped here are written by `load`, and an attribute given twice
    // would make the XML malformed.
    for (pugi::xml_attribute a : root.attributes()) {
        std::string_view name = a.name();
        if (name == "width" || name == "height" || name == "viewBox")
            continue;
        _rootAttributes += " " + std::string(name) + "=\"" + escaped(a.value()) + "\"";
    }
    std::ostringstream body;
    body << "<svg width=\"" << number(width) << "\" height=\"" << number(height) << "\" overflow=\"visible\">";
    // Raw format adds no indentation, which could otherwise show up as spaces within text.
    for (pugi::xml_node c : root.children())
        c.print(body, "", pugi::format_raw);
    body << "</svg>";
    _body = body.str();
    _whole = std::make_unique<Handle>(load({0, 0, width, height}));
}

// Defined here because `unique_ptr` needs the complete `Handle` to destroy it.
SvgRenderer::~SvgRenderer() = default;

SvgRenderer::Handle SvgRenderer::load(const Rectangle& view) const
{
    std::string size = "width=\"" + number(view.width) + "\" height=\"" + number(view.height) + "\" viewBox=\"" +
                       number(view.x) + " " + number(view.y) + " " + number(view.width) + " " + number(view.height) +
                       "\"";
    std::string svg = "<svg" + _rootAttributes + " " + size + ">" + _body + "</svg>";
    // The stream reads the string's own buffer without a copy, so `svg` must outlive the read
    // below.
    GInputStream* stream = g_memory_input_stream_new_from_data(svg.data(), gssize(svg.size()), nullptr);
    // librsvg reads only files below its base; every reference is already an absolute, checked URI.
    GFile* base = g_file_new_for_path("/drawing.svg");
    GError* error = nullptr;
    // The flag lifts the XML parser's size limits, which a long embedded data URI could exceed.
    RsvgHandle* rsvg = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAG_UNLIMITED, nullptr, &error);
    g_object_unref(base);
    g_object_unref(stream);
    if (!rsvg)
        failWith(error, "read the drawing");
    rsvg_handle_set_dpi(rsvg, 96);
    return Handle(rsvg, view);
}

std::optional<Picture> SvgRenderer::render(const std::vector<Piece>& pieces, double scale) const
{
    Rectangle document{0, 0, _width, _height};
    Rectangle inked;
    for (const Piece& p : pieces) {
        RsvgRectangle ink, logical;
        GError* error = nullptr;
        std::string id = "#" + p.id;
        if (!rsvg_handle_get_geometry_for_layer(_whole->rsvg, id.c_str(), &_whole->view, &ink, &logical, &error))
            failWith(error, "measure " + id);
        Rectangle r = ink.width > 0 || ink.height > 0
                          ? Rectangle{ink.x, ink.y, std::max(ink.width, 1e-3), std::max(ink.height, 1e-3)}
                          : Rectangle{};
        r = r.united(p.pictures);
        // Still nothing: a picture that librsvg cannot place (say through a <use>) may be anywhere.
        if (r.isEmpty())
            r = document;
        // The cut is made in the drawing's units, before mapping, because there the document is an
        // upright rectangle whatever the piece's transform.
        inked = inked.united(p.toPicture.apply(r.intersected(document)));
    }
    if (inked.isEmpty())
        return std::nullopt;
    // What lies beyond the document is not drawn, as in an editor.
    Rectangle limit = pieces.front().toPicture.apply(document);
    // Limit and view follow the first piece's transform. Further pieces are drawn with their own,
    // but clipped to this same view.
    Matrix toDrawing = pieces.front().toPicture.inverted();

    double margin = FIRST_MARGIN;
    for (int attempt = 1;; ++attempt, margin *= 4) {
        // Whole pixels: the picture's corner falls on the pixel grid of the node's units.
        Rectangle area{inked.x - margin, inked.y - margin, inked.width + 2 * margin, inked.height + 2 * margin};
        area = area.intersected(limit);
        // Edges move outwards to whole pixels. At scale 2, an area from 3.3 to 10.1 becomes 3 to
        // 10.5, which is 15 pixels.
        double left = std::floor(area.x * scale) / scale, top = std::floor(area.y * scale) / scale;
        area = {left, top, std::ceil(area.right() * scale) / scale - left,
                std::ceil(area.bottom() * scale) / scale - top};
        // The products are whole but for rounding error, so they are rounded: truncation would
        // make 14.9999 into 14.
        int w = int(std::lround(area.width * scale)), h = int(std::lround(area.height * scale));
        Rectangle view = toDrawing.apply(area).intersected(document);
        if (w <= 0 || h <= 0 || view.isEmpty())
            return std::nullopt;
        // Multiplied as doubles, since 50000 x 50000 would overflow an int.
        if (double(w) * h > MAX_PIXELS)
            throw BakeError("a picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is too large");

        Handle handle = load(view);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        for (const Piece& p : pieces) {
            // Read from right to left: into the picture's units, then the area's corner to the
            // origin, then to pixels. With area.x = 3 and scale 2, a point at 5 lands on pixel 4.
            Matrix m = Matrix::scaling(scale, scale) * Matrix::translation(-area.x, -area.y) * p.toPicture;
            cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
            cairo_set_matrix(cr, &cm);
            // Clips only ever intersect, so the previous piece's must go first. The new rectangle
            // is in drawing units, and so it has to follow the matrix.
            cairo_reset_clip(cr);
            cairo_rectangle(cr, view.x, view.y, view.width, view.height);
            cairo_clip(cr);
            GError* error = nullptr;
            std::string id = "#" + p.id;
            if (!rsvg_handle_render_layer(handle.rsvg, cr, id.c_str(), &handle.view, &error)) {
                // Nothing releases these on a throw, so they are freed before `failWith`.
                cairo_destroy(cr);
                cairo_surface_destroy(surface);
                failWith(error, "draw " + id);
            }
        }
        cairo_destroy(cr);
        // Cairo requires a flush before the pixels are read directly.
        cairo_surface_flush(surface);
        PixelBox box = paintedBox(surface);
        constexpr double EPS = 1e-6;
        // An edge counts only if the area could still grow there; at the document's own edge the
        // paint is meant to be cut. EPS keeps rounding error from looking like room to grow.
        bool reachesEdge =
            !box.empty() && ((box.left == 0 && area.x > limit.x + EPS) || (box.top == 0 && area.y > limit.y + EPS) ||
                             (box.right == w && area.right() < limit.right() - EPS) ||
                             (box.bottom == h && area.bottom() < limit.bottom() - EPS));
        if (reachesEdge && attempt < ATTEMPTS) {
            cairo_surface_destroy(surface);
            continue;
        }
        std::optional<Picture> picture;
        if (!box.empty()) {
            picture.emplace();
            picture->width = box.right - box.left;
            picture->height = box.bottom - box.top;
            // From pixels back to units: at scale 2, with area.x = 3 and box.left = 5, the picture
            // starts at 5.5.
            picture->rect = {area.x + box.left / scale, area.y + box.top / scale, picture->width / scale,
                             picture->height / scale};
            picture->pixels.resize(size_t(picture->width) * size_t(picture->height));
            const unsigned char* data = cairo_image_surface_get_data(surface);
            int stride = cairo_image_surface_get_stride(surface);
            // Copied row by row because the surface's stride spans its full width and the crop's
            // does not. The colours stay premultiplied by alpha, as cairo stores them.
            for (int y = 0; y < picture->height; ++y)
                std::memcpy(&picture->pixels[size_t(y) * size_t(picture->width)],
                            data + size_t(y + box.top) * size_t(stride) + size_t(box.left) * 4,
                            size_t(picture->width) * 4);
        }
        cairo_surface_destroy(surface);
        return picture;
    }
}

} // namespace bake
