/*
 * Draws pictures and filled rectangles into a premultiplied ARGB32 pixel buffer through cairo.
 * drawBitmap drops draws that cannot show, decides how the colour transform is applied, then picks
 * one of three placements, and each of them ends in drawDirect. drawDirect and fillRect frame
 * their cairo work alike: the surface is marked dirty first, since the pixels may have been
 * written without cairo, and touched() comes last to flush cairo and mark the picture as changed.
 * Cairo only borrows the pixels, which belong to the BitmapData in _picture or to the caller.
 */
#include "platform/render/CairoCanvas.h"

#include "platform/render/BitmapOps.h"

#include <cairo.h>

#include <cmath>
#include <stdexcept>

namespace platform {

// Both pointers stay null for a canvas made on a disposed picture; the draw methods test cr for
// this.
struct CairoCanvas::Surface {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    ~Surface()
    {
        if (cr)
            cairo_destroy(cr);
        if (surface)
            cairo_surface_destroy(surface);
    }
};

namespace {

// Below this many pixels a recoloured copy is cheaper to make than to look up and keep
// (particles change colour every frame).
constexpr int SMALL_PICTURE = 64 * 64;

cairo_surface_t* surfaceOf(const BitmapData& picture)
{
    // The surface borrows the picture's pixels without copying them, so the picture must outlive
    // it. The const is cast away because cairo takes a writable pointer; drawDirect only reads
    // through it.
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(picture.data())),
                                               CAIRO_FORMAT_ARGB32, picture.width(), picture.height(),
                                               picture.stride());
}

cairo_operator_t operatorFor(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Add:
        return CAIRO_OPERATOR_ADD;
    case BlendMode::Multiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen:
        return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Normal:
        break;
    }
    return CAIRO_OPERATOR_OVER;
}

bool onlyAlpha(const ColorTransform& c)
{
    // A multiplier above 1 must not pass: doubling turns a half-transparent pixel opaque, which
    // one paint alpha capped at 1 cannot do.
    return c.redMultiplier == 1 && c.greenMultiplier == 1 && c.blueMultiplier == 1 && c.redOffset == 0 &&
           c.greenOffset == 0 && c.blueOffset == 0 && c.alphaOffset == 0 && c.alphaMultiplier <= 1;
}

// Every colour replaced by one, alpha kept: drawn as that colour through the picture's alpha.
bool onlySolid(const ColorTransform& c)
{
    return c.redMultiplier == 0 && c.greenMultiplier == 0 && c.blueMultiplier == 0 && c.alphaOffset == 0 &&
           c.alphaMultiplier <= 1;
}

uint32_t solidOf(const ColorTransform& c)
{
    // Offsets are rounded and clamped: 300 gives 255 and -5 gives 0. Offsets of 255, 128 and 0
    // make 0xFFFF8000.
    auto ch = [](double v) { return uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
    return 0xFF000000u | ch(c.redOffset) << 16 | ch(c.greenOffset) << 8 | ch(c.blueOffset);
}

void setSourceArgb(cairo_t* cr, uint32_t argb, double alpha = 1)
{
    // Cairo expects colour that is not premultiplied and multiplies by the alpha itself, so argb
    // must be straight colour here, unlike the pixels in the buffer.
    cairo_set_source_rgba(cr, ((argb >> 16) & 255) / 255.0, ((argb >> 8) & 255) / 255.0, (argb & 255) / 255.0,
                          (argb >> 24) / 255.0 * alpha);
}

// Minus one counts too, so mirrored pictures also take the unscaled path.
bool isUnit(double v) { return std::abs(v) == 1; }

} // namespace

// The temporary picture lives until the delegated constructor has returned, and by then _picture
// holds it.
CairoCanvas::CairoCanvas(int width, int height) : CairoCanvas(make<BitmapData>(width, height, true, 0u).get()) {}

CairoCanvas::CairoCanvas(uint32_t* pixels, int width, int height, int strideBytes)
    : _width(width), _height(height), _surface(std::make_unique<Surface>())
{
    _surface->surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                            CAIRO_FORMAT_ARGB32, width, height, strideBytes);
    // Cairo reports failure through the status, not by a null pointer. If this throws, _surface is
    // already built, so its destructor still releases the error surface.
    if (cairo_surface_status(_surface->surface) != CAIRO_STATUS_SUCCESS)
        throw std::invalid_argument("CairoCanvas: unusable pixel buffer");
    _surface->cr = cairo_create(_surface->surface);
}

CairoCanvas::CairoCanvas(BitmapData& target)
    : _width(target.width()), _height(target.height()), _picture(&target), _surface(std::make_unique<Surface>())
{
    if (target.disposed())
        return;
    _surface->surface = surfaceOf(target);
    _surface->cr = cairo_create(_surface->surface);
}

CairoCanvas::~CairoCanvas() = default;

void CairoCanvas::drawBitmap(const BitmapData& picture, const Matrix& transform, const DrawStyle& style)
{
    // Either picture can be disposed of after the canvas was made, so this is tested at every
    // draw.
    if (!_surface->cr || (_picture && _picture->disposed()) || picture.disposed())
        return;
    Rectangle part = picture.rect();
    if (style.sourceRect) {
        const Rectangle& s = *style.sourceRect;
        double l = std::floor(s.x), t = std::floor(s.y);
        // A fractional source rectangle grows to whole pixels: x 1.5 with width 2 ends at 3.5, so
        // the part runs from 1 to 4.
        part = Rectangle{l, t, std::ceil(s.right()) - l, std::ceil(s.bottom()) - t}.intersected(picture.rect());
    }
    // A matrix with determinant 0 cannot be inverted; cairo would put the context into a lasting
    // error state and ignore later draws.
    if (part.isEmpty() || transform.determinant() == 0)
        return;

    const ColorTransform& color = style.color;
    double alpha = style.alpha;
    uint32_t solid = 0;
    const uint32_t* solidColor = nullptr;
    const BitmapData* source = &picture;
    RefPtr<BitmapData> recoloured;
    bool cacheable = _cache != nullptr && !style.sprite;
    if (onlyAlpha(color)) {
        alpha *= color.alphaMultiplier;
    } else if (onlySolid(color)) {
        alpha *= color.alphaMultiplier;
        solid = solidOf(color);
        solidColor = &solid;
    } else if (_cache && picture.width() * picture.height() > SMALL_PICTURE) {
        recoloured = _cache->recoloured(picture, color);
        source = recoloured.get();
    } else {
        // The whole picture is copied but only the part is recoloured, so the part's coordinates
        // hold in the copy as well. byteSize() / 4 turns bytes into pixels.
        recoloured = make<BitmapData>(picture.width(), picture.height(),
                                      std::vector<uint32_t>(picture.data(), picture.data() + picture.byteSize() / 4));
        applyColorTransform(*recoloured, part, color);
        source = recoloured.get();
        cacheable = false; // a copy that dies with this call would only crowd the cache
    }
    alpha = std::min(alpha, 1.0);
    if (alpha <= 0)
        return;

    const Matrix& t = transform;
    if (t.isAxisAligned() && isUnit(t.a) && isUnit(t.d)) {
        drawDirect(*source, part, {t.a, 0, 0, t.d, std::round(t.tx), std::round(t.ty)}, style, alpha, solidColor);
    } else if (t.isAxisAligned() && style.smooth && cacheable) {
        // The copy already has the scale in it, so only its top left corner is left to place. The
        // min serves negative scales: with t.a = -2 and a part from x 3 to 10 the edges fall at -6
        // and -20, and left is tx - 20.
        Ref<BitmapData> copy = _cache->scaled(*source, part, t.a, t.d);
        double left = t.tx + std::min(t.a * part.x, t.a * part.right());
        double top = t.ty + std::min(t.d * part.y, t.d * part.bottom());
        drawDirect(copy, copy->rect(), Matrix::translation(std::round(left), std::round(top)), style, alpha,
                   solidColor);
    } else {
        drawDirect(*source, part, t, style, alpha, solidColor);
    }
}

void CairoCanvas::drawDirect(const BitmapData& picture, const Rectangle& part, const Matrix& m, const DrawStyle& style,
                             double alpha, const uint32_t* solid)
{
    cairo_t* cr = _surface->cr;
    cairo_surface_mark_dirty(_surface->surface);
    cairo_save(cr);
    cairo_set_operator(cr, operatorFor(style.blend));
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_transform(cr, &cm);
    cairo_rectangle(cr, part.x, part.y, part.width, part.height);
    // The pattern repeats its edge pixels without end, so without this clip the paint would run
    // over the rest of the canvas.
    cairo_clip(cr);

    // Padding from the part's own edges keeps scaled edges crisp and neighbours out.
    cairo_surface_t* whole = surfaceOf(picture);
    cairo_surface_t* sub = cairo_surface_create_for_rectangle(whole, part.x, part.y, part.width, part.height);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(sub);
    cairo_matrix_t pm;
    // A pattern matrix maps from drawing space to the pattern, hence the minus signs: with part.x
    // = 5, drawing at x 5 reads column 0 of sub.
    cairo_matrix_init_translate(&pm, -part.x, -part.y);
    cairo_pattern_set_matrix(pattern, &pm);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_filter_t filter = style.sprite ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD;
    cairo_pattern_set_filter(pattern, style.smooth ? filter : CAIRO_FILTER_NEAREST);
    if (solid) {
        setSourceArgb(cr, *solid, alpha);
        // As a mask only the pattern's alpha counts, so its own colours are ignored.
        cairo_mask(cr, pattern);
    } else {
        cairo_set_source(cr, pattern);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(sub);
    cairo_surface_destroy(whole);
    // This also drops the context's hold on the pattern, so cairo keeps no pointer into a source
    // copy that may die after the call.
    cairo_restore(cr);
    touched();
}

void CairoCanvas::fillRect(const Rectangle& r, uint32_t argb)
{
    if (!_surface->cr || (_picture && _picture->disposed()))
        return;
    double l = std::max(0.0, std::floor(r.x)), t = std::max(0.0, std::floor(r.y));
    double rr = std::min(double(_width), std::ceil(r.right())), b = std::min(double(_height), std::ceil(r.bottom()));
    if (rr <= l || b <= t)
        return;
    // An opaque picture must keep full alpha, so clearing one with 0 gives opaque black.
    if (_picture && !_picture->transparent())
        argb |= 0xFF000000u;
    cairo_t* cr = _surface->cr;
    cairo_surface_mark_dirty(_surface->surface);
    cairo_save(cr);
    // SOURCE replaces the pixels, alpha included; with OVER, a transparent fill would change
    // nothing.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    setSourceArgb(cr, argb);
    cairo_rectangle(cr, l, t, rr - l, b - t);
    cairo_fill(cr);
    cairo_restore(cr);
    touched();
}

void CairoCanvas::clear(uint32_t argb) { fillRect({0, 0, double(_width), double(_height)}, argb); }

void CairoCanvas::touched()
{
    // Cairo may hold back drawing, so it is flushed before anyone is told that the pixels changed.
    cairo_surface_flush(_surface->surface);
    if (_picture)
        _picture->changed();
}

} // namespace platform
