/*
 * Makes scaled and recoloured copies of pictures and keeps them for reuse. Both makers build a key
 * and ask find; on a miss they make the copy and pass it to keep, which clears out stale and
 * surplus copies as it stores the new one. A map holds the copies and a list holds the same keys
 * by last use. Map, list and byte count have to change together, as they do in drop.
 */
#include "platform/render/PictureCache.h"

#include "platform/render/BitmapOps.h"

#include <cairo.h>

#include <cmath>

namespace platform {

namespace {

// 0.5 and 0.50001 both become 2048 and share a copy, made at whichever scale came first.
int64_t step(double scale) { return std::llround(scale * 4096); }

// Colours get no such rounding: only exactly equal transforms share a copy.
std::array<double, 8> colorKey(const ColorTransform& c)
{
    return {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier,
            c.redOffset,     c.greenOffset,     c.blueOffset,     c.alphaOffset};
}

// The surface borrows the picture's pixels, so it must be destroyed while the picture lives. The
// const is cast away because Cairo asks for a writable pointer; scaled only reads its source
// through it.
cairo_surface_t* surfaceOf(const BitmapData& picture)
{
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(picture.data())),
                                               CAIRO_FORMAT_ARGB32, picture.width(), picture.height(),
                                               picture.stride());
}

} // namespace

// Leaves out version, scale and colour, so recoloured copies and scaled copies of the whole
// picture count towards the same limit.
bool PictureCache::samePart(const Key& a, const Key& b)
{
    return std::get<0>(a) == std::get<0>(b) && std::get<2>(a) == std::get<2>(b) && std::get<3>(a) == std::get<3>(b) &&
           std::get<4>(a) == std::get<4>(b) && std::get<5>(a) == std::get<5>(b);
}

PictureCache::PictureCache(std::size_t budgetBytes) : _budget(budgetBytes) {}

Ref<BitmapData> PictureCache::scaled(const BitmapData& picture, const Rectangle& source, double sx, double sy)
{
    Key key{&picture,           picture.version(), int(source.x), int(source.y), int(source.width),
            int(source.height), step(sx),          step(sy),      colorKey({})};
    if (RefPtr<BitmapData> hit = find(key))
        return *hit;

    // The 1e-6 taken off below absorbs rounding noise: a width of 30.0000000001 stays 30 pixels
    // and does not become 31.
    double w = std::abs(sx) * source.width, h = std::abs(sy) * source.height;
    auto copy =
        make<BitmapData>(std::max(1, int(std::ceil(w - 1e-6))), std::max(1, int(std::ceil(h - 1e-6))), true, 0u);
    cairo_surface_t* whole = surfaceOf(picture);
    cairo_surface_t* part = cairo_surface_create_for_rectangle(whole, source.x, source.y, source.width, source.height);
    cairo_surface_t* target = surfaceOf(*copy);
    cairo_t* cr = cairo_create(target);
    // A negative factor draws to the left of or above the origin, so the result is shifted back:
    // at sx -2 and width 10, x 0 lands on 20 and x 10 on 0.
    cairo_translate(cr, sx < 0 ? w : 0, sy < 0 ? h : 0);
    cairo_scale(cr, sx, sy);
    // Padding keeps the filter from blending clear pixels into the border, and the clip keeps the
    // padding from spreading past the scaled part.
    cairo_rectangle(cr, 0, 0, source.width, source.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, part, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    cairo_surface_destroy(part);
    cairo_surface_destroy(whole);
    copy->changed();
    return keep(key, picture, copy);
}

Ref<BitmapData> PictureCache::recoloured(const BitmapData& picture, const ColorTransform& color)
{
    Key key{&picture, picture.version(), 0, 0, picture.width(), picture.height(), 0, 0, colorKey(color)};
    if (RefPtr<BitmapData> hit = find(key))
        return *hit;
    // applyColorTransform works in place, so it gets its own pixels and the source stays as it
    // was.
    auto copy =
        make<BitmapData>(picture.width(), picture.height(),
                         std::vector<uint32_t>(picture.data(), picture.data() + picture.width() * picture.height()));
    applyColorTransform(copy, copy->rect(), color);
    return keep(key, picture, copy);
}

RefPtr<BitmapData> PictureCache::find(const Key& key)
{
    auto it = _entries.find(key);
    if (it == _entries.end())
        return RefPtr<BitmapData>();
    if (!it->second.picture.alive()) { // the address now belongs to another picture
        drop(it);
        return RefPtr<BitmapData>();
    }
    // A hit becomes the most recent. splice moves the node without invalidating iterators, so the
    // entry's `age` still holds.
    _ages.splice(_ages.begin(), _ages, it->second.age);
    return it->second.copy;
}

Ref<BitmapData> PictureCache::keep(const Key& key, const BitmapData& picture, Ref<BitmapData> copy)
{
    ++_made;
    // Copies of dead pictures and of older versions of this one can never be asked for again.
    for (auto it = _entries.begin(); it != _entries.end();) {
        // Taken first, because drop invalidates `it`.
        auto next = std::next(it);
        const BitmapData* p = std::get<0>(it->first);
        if (!it->second.picture.alive() || (p == &picture && std::get<1>(it->first) != picture.version()))
            drop(it);
        it = next;
    }
    // A picture whose scale keeps changing, as in a tween, would fill the budget with copies that
    // are never asked for again: each part of a picture keeps its latest few.
    int same = 0;
    for (auto age = _ages.begin(); age != _ages.end();) {
        auto next = std::next(age);
        // Going from the newest, three copies of this part stay and the rest go; the new one makes
        // four.
        if (samePart(*age, key) && ++same >= COPIES_OF_ONE)
            drop(_entries.find(*age));
        age = next;
    }
    _ages.push_front(key);
    _entries.insert_or_assign(key, Entry{Weak<const BitmapData>(&picture), copy, _ages.begin()});
    _bytes += copy->byteSize();
    // The new copy is at the front, and the size test stops short of it, so even a copy larger
    // than the whole budget is kept.
    while (_bytes > _budget && _ages.size() > 1)
        drop(_entries.find(_ages.back()));
    return copy;
}

void PictureCache::drop(std::map<Key, Entry>::iterator it)
{
    _bytes -= it->second.copy->byteSize();
    _ages.erase(it->second.age);
    // Last, since the size and the place in the list are read through the entry.
    _entries.erase(it);
}

// The count of copies made runs on.
void PictureCache::clear()
{
    _entries.clear();
    _ages.clear();
    _bytes = 0;
}

} // namespace platform
