/*
 * Walks a display tree and emits its pictures in painting order, back to front. walk combines
 * matrix and colour with the parent's and sends an object either to content, which emits it
 * directly, or to layered, which first merges it into one picture. Vector drawings, text and
 * layers are rendered through cached, which remakes a raster only when its key of numbers changes.
 * Anything that alters a raster's pixels therefore has to be part of its key. _generation counts
 * the flatten calls, and age uses it to drop rasters that have gone unused.
 */
#include "platform/render/Flattener.h"

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/render/CairoCanvas.h"
#include "platform/render/Glow.h"
#include "platform/render/GraphicsRaster.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace platform {

// The viewport is in the same space as the matrices passed along with it; layered starts a second
// Walk with a shifted one.
struct Flattener::Walk {
    DrawList items;
    Rectangle viewport;
};

namespace {

// Rasters are made without the translation, so an object that merely moves can keep its raster.
Matrix linearPart(const Matrix& m) { return {m.a, m.b, m.c, m.d, 0, 0}; }

/// The scale of the larger axis: text and glows drawn at it are only ever made smaller.
double pixelScale(const Matrix& m) { return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)); }

// A double holds whole numbers exactly up to 2^53, so addresses below that stay distinct in a key.
double id(const void* p) { return double(reinterpret_cast<uintptr_t>(p)); }

void addMatrix(std::vector<double>& key, const Matrix& m) { key.insert(key.end(), {m.a, m.b, m.c, m.d, m.tx, m.ty}); }

void addColor(std::vector<double>& key, const ColorTransform& c)
{
    key.insert(key.end(), {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier, c.redOffset,
                           c.greenOffset, c.blueOffset, c.alphaOffset});
}

/// A scale within rounding noise of 1 is 1, so that the canvas copies the picture as it is.
Matrix tidy(Matrix m)
{
    // 0.9999999999 becomes 1, and copysign keeps -1 negative, so mirroring survives.
    for (double* v : {&m.a, &m.d})
        if (std::abs(std::abs(*v) - 1) < 1e-9)
            *v = std::copysign(1.0, *v);
    for (double* v : {&m.b, &m.c})
        if (std::abs(*v) < 1e-9)
            *v = 0;
    return m;
}

} // namespace

Flattener::Flattener(std::shared_ptr<const TextEngine> text) : _text(std::move(text)) {}

DrawList Flattener::flatten(const DisplayObject& root, const Matrix& transform, const ColorTransform& color,
                            const Rectangle& viewport)
{
    ++_generation;
    Walk w{{}, viewport};
    walk(w, root, transform, color, true);
    return std::move(w.items);
}

void Flattener::walk(Walk& w, const DisplayObject& o, const Matrix& parent, const ColorTransform& parentColor,
                     bool isRoot)
{
    if (isRoot) {
        content(w, o, parent, parentColor, BlendMode::Normal);
        return;
    }
    if (!o.visible())
        return;
    Matrix m = parent * o.matrix();
    ColorTransform c = parentColor.concat(ColorTransform{1, 1, 1, o.alpha()}.concat(o.colorTransform()));
    // With a multiplier of 0 a positive alpha offset can still make pixels visible, so both are
    // tested.
    if (c.alphaMultiplier <= 0 && c.alphaOffset <= 0)
        return;
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&o);
    // Children blended one by one would also blend with each other where they overlap, so the
    // group is merged first and blended once.
    bool blendsAsGroup = o.blendMode() != BlendMode::Normal && container && container->numChildren() > 0;
    if (!o.filters().empty() || blendsAsGroup)
        layered(w, o, m, c);
    else
        content(w, o, m, c, o.blendMode());
}

void Flattener::content(Walk& w, const DisplayObject& o, const Matrix& m, const ColorTransform& c, BlendMode blend)
{
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&o)) {
        if (BitmapData* data = bitmap->bitmapData(); data && !data->disposed())
            w.items.push_back({*data, m, {1, c, blend, bitmap->smoothing(), std::nullopt}});
    } else if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
        vector(w, o, shape->graphics(), m, c, blend);
    } else if (dynamic_cast<const TextField*>(&o)) {
        text(w, o, m, c, blend);
    } else if (const auto* button = dynamic_cast<const SimpleButton*>(&o)) {
        if (DisplayObject* state = button->currentStateObject())
            walk(w, *state, m, c, false);
    } else {
        // Not an else branch: a sprite paints its own graphics and then goes on to its children.
        if (const auto* sprite = dynamic_cast<const Sprite*>(&o))
            vector(w, o, sprite->graphics(), m, c, blend); // beneath the children
        if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&o))
            for (const Ref<DisplayObject>& child : container->children())
                walk(w, child, m, c, false);
    }
}

void Flattener::vector(Walk& w, const DisplayObject& o, const Graphics& g, const Matrix& m, const ColorTransform& c,
                       BlendMode blend)
{
    if (!paintsAnything(g))
        return;
    Matrix linear = linearPart(m);
    Rectangle whole = linear.apply(g.bounds());
    // The translation is left out of the key, so moving costs no new raster; the version stands
    // for changes to the drawing itself.
    std::vector<double> key{double(g.version()), m.a, m.b, m.c, m.d};
    // Content far larger than the target is cut to it, at the price of drawing it again as it moves.
    Rectangle clip{whole.x - 4, whole.y - 4, whole.width + 8, whole.height + 8};
    if (whole.width > 2 * w.viewport.width || whole.height > 2 * w.viewport.height) {
        // The raster's space has the object's origin at 0, so an object at tx 100 sees the
        // viewport's left edge at -100. The rounding matches addRaster, which places the raster at
        // the rounded position.
        clip = {w.viewport.x - std::round(m.tx), w.viewport.y - std::round(m.ty), w.viewport.width, w.viewport.height};
        key.insert(key.end(), {clip.x, clip.y, clip.width, clip.height});
    }
    const Raster& r = cached(o, 0, std::move(key), [&] { return rasterize(g, linear, clip); });
    addRaster(w, r, m, c, blend);
}

void Flattener::text(Walk& w, const DisplayObject& o, const Matrix& m, const ColorTransform& c, BlendMode blend)
{
    const auto& field = static_cast<const TextField&>(o);
    double s = pixelScale(m);
    if (!_text || s <= 0)
        return;
    // Only the scale s of the matrix is in the key, so turning a field does not draw its text
    // again. The focus, caret and selection values are there because they can change while the
    // text stays the same.
    std::vector<double> key{double(o.contentVersion()),
                            s,
                            field.boxWidth(),
                            field.boxHeight(),
                            double(std::hash<std::string>{}(field.text())),
                            double(field.textColor()),
                            double(field.focused()),
                            double(field.caretIndex()),
                            double(field.selectionBeginIndex())};
    const Raster& r = cached(o, 0, std::move(key), [&] { return _text->draw(field, s); });
    if (!r.picture)
        return;
    // Raster pixels are divided by s to get back to field units before m applies. With s = 2 and
    // an unrotated m of scale 2, each pixel shrinks to 0.5 and grows back to 1, so the text is
    // copied unscaled.
    Matrix placed = tidy(m * Matrix::translation(r.origin.x / s, r.origin.y / s) * Matrix::scaling(1 / s, 1 / s));
    w.items.push_back({*r.picture, placed, {1, c, blend, true, std::nullopt}});
}

void Flattener::layered(Walk& w, const DisplayObject& o, const Matrix& m, const ColorTransform& c)
{
    // The object's own look, unfaded: its alpha, colour and blend apply to the layer as a whole.
    Matrix linear = linearPart(m);
    Walk inner{{},
               {w.viewport.x - std::round(m.tx), w.viewport.y - std::round(m.ty), w.viewport.width, w.viewport.height}};
    // This runs even when the layer is already kept, because the inner items supply its key; it
    // also marks their rasters as used in this generation.
    content(inner, o, linear, {}, BlendMode::Normal);

    std::vector<double> key;
    for (const DrawItem& item : inner.items) {
        // The identity and version of each inner picture go into the key, so a change in any drawn
        // descendant remakes the layer.
        key.insert(key.end(), {id(&item.picture.get()), double(item.picture->version()), item.style.alpha,
                               double(item.style.blend), double(item.style.smooth)});
        addMatrix(key, item.transform);
        addColor(key, item.style.color);
    }
    for (const GlowFilter& f : o.filters())
        key.insert(key.end(), {double(f.color), f.alpha, f.blurX, f.blurY, f.strength, double(f.quality),
                               double(f.inner), double(f.knockout)});

    const Raster& r = cached(o, 1, std::move(key), [&]() -> Raster {
        Rectangle bounds;
        for (const DrawItem& item : inner.items)
            bounds = bounds.united(item.transform.apply(item.picture->rect()));
        // An empty raster has no picture and addRaster skips it.
        if (bounds.isEmpty())
            return {};
        // The layer starts on a whole pixel: bounds.x of -3.4 gives l = -4, and the items shift
        // right by 4 to fit into the picture.
        double l = std::floor(bounds.x), t = std::floor(bounds.y);
        auto picture =
            make<BitmapData>(int(std::ceil(bounds.right()) - l), int(std::ceil(bounds.bottom()) - t), true, 0u);
        CairoCanvas canvas(picture);
        for (const DrawItem& item : inner.items)
            canvas.drawBitmap(item.picture, Matrix::translation(-l, -t) * item.transform, item.style);
        Raster layer{picture, {l, t}};
        // Filters chain: each glow works on the result of the one before, so their order matters.
        for (const GlowFilter& f : o.filters())
            layer = applyGlow(layer, f, pixelScale(linear));
        return layer;
    });
    addRaster(w, r, m, c, o.blendMode());
}

void Flattener::addRaster(Walk& w, const Raster& r, const Matrix& m, const ColorTransform& c, BlendMode blend)
{
    if (!r.picture)
        return;
    // Rounding keeps the raster on whole pixels: tx 10.6 with an origin of -4 lands at 7.
    Matrix at = Matrix::translation(std::round(m.tx) + r.origin.x, std::round(m.ty) + r.origin.y);
    w.items.push_back({*r.picture, at, {1, c, blend, true, std::nullopt}});
}

// Slot 0 holds an object's own content and slot 1 its merged layer; a filtered shape uses both,
// and with a single slot they would overwrite each other. The returned reference survives later
// inserts, since map entries do not move, but not age() erasing the entry.
template <class Make>
const Raster& Flattener::cached(const DisplayObject& o, int slot, std::vector<double> key, Make&& makeRaster)
{
    Cached& e = _rasters[{&o, slot}];
    // A dead owner's address may have been reused by a new object: that one starts afresh.
    if (e.owner.get() != &o || e.key != key) {
        e.owner = Weak<const DisplayObject>(&o);
        e.key = std::move(key);
        e.raster = makeRaster();
        ++_made;
    }
    e.used = _generation;
    return e.raster;
}

void Flattener::age(uint64_t maxAge)
{
    // An entry last used at generation 100 goes at 221 with maxAge 120, since 121 > 120. flatten
    // does not call age; that is left to the caller.
    std::erase_if(_rasters, [&](const auto& entry) {
        return !entry.second.owner.alive() || _generation - entry.second.used > maxAge;
    });
}

} // namespace platform
