/*
 * Measures text with Pango and parses colours. The constructor sets up one context with hinting
 * off, which all measurements share; each call makes and frees its own layout, so no style carries
 * over.
 */
#include "bake/TextMeasure.h"

#include <pango/pangocairo.h>

namespace bake {

struct TextMeasure::Pango {
    PangoContext* context = nullptr;
    ~Pango()
    {
        if (context)
            g_object_unref(context);
    }
};

TextMeasure::TextMeasure() : _pango(std::make_unique<Pango>())
{
    // The new context is ours to release, while the default font map belongs to Pango.
    _pango->context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    // Unhinted metrics: sizes scale with the design, whatever the pixel size on screen.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(_pango->context, options);
    cairo_font_options_destroy(options);
}

TextMeasure::~TextMeasure() = default;

TextMeasure::Extent TextMeasure::measure(const TextStyle& style, const std::string& content) const
{
    PangoLayout* layout = pango_layout_new(_pango->context);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.font.c_str());
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // An absolute size is not in points, so 16 means 16 design units, passed as 16 * PANGO_SCALE.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    PangoAttrList* attributes = pango_attr_list_new();
    // The list takes over the attribute, so only the list is released.
    pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(int(style.letterSpacing * PANGO_SCALE)));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    pango_layout_set_spacing(layout, int(style.leading * PANGO_SCALE));
    // A space stands in for empty text, to get one line's height and baseline; its width is then
    // reset to 0. No layout width is set, so lines break only at line breaks in the text.
    pango_layout_set_text(layout, content.empty() ? " " : content.c_str(), -1);

    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    Extent e{double(logical.width) / PANGO_SCALE, double(logical.height) / PANGO_SCALE,
             double(pango_layout_get_baseline(layout)) / PANGO_SCALE};
    if (content.empty())
        e.width = 0;
    g_object_unref(layout);
    return e;
}

std::optional<uint32_t> TextMeasure::parseColor(std::string_view text)
{
    std::string s(text);
    PangoColor c;
    if (!pango_color_parse(&c, s.c_str()))
        return std::nullopt;
    // Pango's channels have 16 bits and the high byte is kept: green 0x8080 becomes 0x80.
    return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | uint32_t(c.blue >> 8);
}

} // namespace bake
