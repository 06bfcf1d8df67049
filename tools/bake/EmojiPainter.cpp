/*
 * Turns an emoji into a PNG data URI with Pango and Cairo, and keeps the result for the next
 * request. dataUri() looks in the map first and calls paint() only for text it has not seen;
 * paint() measures the glyphs, then draws them on a surface of just that size.
 */
#include "bake/EmojiPainter.h"

#include <pango/pangocairo.h>

namespace bake {

namespace {

// The font's pictures are 136x128; this size draws them at that size, with no scaling.
constexpr double FONT_PIXELS = 109;

// Cairo hands over the PNG in pieces, so each is added to the end. The closure has to be a
// std::string.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string paint(const std::string& emoji)
{
    // A layout needs a context before it can be measured, and the size of the real surface is
    // known only after that.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(probe);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, EmojiPainter::FONT);
    pango_font_description_set_absolute_size(font, FONT_PIXELS * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, emoji.c_str(), -1);

    std::string png;
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    // An unknown glyph or empty ink leaves "png" empty, and the function then returns an empty
    // string.
    if (pango_layout_get_unknown_glyphs_count(layout) == 0 && ink.width > 0 && ink.height > 0) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ink.width, ink.height);
        cairo_t* draw = cairo_create(surface);
        // The ink seldom starts at the layout's origin. Moving back by its offset puts its top
        // left corner on pixel (0, 0), so nothing is cut off.
        cairo_move_to(draw, -ink.x, -ink.y);
        // The layout was made for the probe's context and has to be fitted to this one before it
        // is shown.
        pango_cairo_update_layout(draw, layout);
        pango_cairo_show_layout(draw, layout);
        cairo_destroy(draw);
        cairo_surface_write_to_png_stream(surface, appendBytes, &png);
        cairo_surface_destroy(surface);
    }
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(probe);
    if (png.empty())
        return {};
    gchar* base64 = g_base64_encode(reinterpret_cast<const guchar*>(png.data()), png.size());
    std::string uri = std::string("data:image/png;base64,") + base64;
    g_free(base64);
    return uri;
}

} // namespace

const std::string& EmojiPainter::dataUri(const std::string& emoji)
{
    auto it = _painted.find(emoji);
    // Failures are kept too, so an emoji without a picture is tried once. Entries of a std::map
    // stay put as it grows, so references returned earlier remain valid.
    if (it == _painted.end())
        it = _painted.emplace(emoji, paint(emoji)).first;
    return it->second;
}

} // namespace bake
