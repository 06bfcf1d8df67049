/*
 * Measures, wraps and draws text with SDL_ttf. layout measures lines enlarged and returns them in
 * units; the draw methods take a finished layout and set its lines at the output scale, so lines
 * break alike at any scale. Both get their fonts from one store, filled on first use and kept for
 * the engine's life. Glyphs are rendered in white, and blit uses their coverage to lay the text
 * colour over the bitmap.
 */
#include "platform/render/TextEngine.h"

#include "platform/core/Trace.h"
#include "platform/display/Utf8.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

// Sole owner of an open font: a copy would close it a second time.
struct TextEngine::Font {
    TTF_Font* ttf = nullptr;
    explicit Font(TTF_Font* f) : ttf(f) {}
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font() { TTF_CloseFont(ttf); }
};

namespace {

// Layouts are measured at four times their size, which keeps widths to a quarter unit while
// glyph advances are whole pixels.
constexpr double MEASURE = 4;
// Font sizes in quarter pixels: a point is a pixel at 72 dpi, a quarter of one at 18.
constexpr int QUARTER_DPI = 18;

/// Places each glyph of `s` and returns the width of the whole: boxes and advances, with
/// `spacing` after every character.
template <class Fn> double placeGlyphs(TTF_Font* font, std::string_view s, double spacing, Fn&& place)
{
    // `pen` is the current glyph's origin, and `right` the furthest that ink or advance has
    // reached, since ink can stick out past the advance.
    double pen = 0, right = 0;
    char32_t prev = 0;
    for (std::size_t i = 0; i < s.size();) {
        char32_t c = utf8::next(s, i);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        // A glyph without metrics takes no room, and `prev` stays, so the characters on either
        // side of it are kerned together.
        if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0)
            continue;
        if (!prev)
            pen = -std::min(0, minx); // a glyph reaching left of its origin starts the box
        else
            pen += TTF_GetFontKerningSizeGlyphs32(font, prev, c);
        // Passes on the left edge of the glyph's box and not its origin: a first glyph with minx
        // -2 has its pen at 2 and is placed at 0.
        place(c, pen + std::min(0, minx));
        right = std::max(right, pen + std::max(maxx, advance));
        pen += advance + spacing;
        prev = c;
    }
    // The spacing after the last character counts: an advance of 10 with spacing 2 gives 12. With
    // spacing -2 the result is still 10, from `right`.
    return std::max(right, pen);
}

double lineWidth(TTF_Font* font, std::string_view s, double spacing)
{
    if (s.empty())
        return 0;
    // drawLines splits on the same test: whole strings without spacing, single glyphs with it. The
    // two must stay in step, or measured and drawn widths part ways.
    if (spacing == 0) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, std::string(s).c_str(), &w, &h);
        return w;
    }
    return placeGlyphs(font, s, spacing, [](char32_t, double) {});
}

/// Lays coverage from SDL_ttf's white text over `target` in `rgb`.
void blit(BitmapData& target, SDL_Surface* s, int x0, int y0, uint32_t rgb)
{
    // A render that failed arrives as null and draws nothing; any other surface is freed here, so
    // callers must not use it again.
    if (!s)
        return;
    uint32_t* out = target.data();
    // Both loops start at the first row and column inside the target, which crops text that hangs
    // over an edge: x0 of -3 starts at column 3.
    for (int y = std::max(0, -y0); y < s->h && y0 + y < target.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = std::max(0, -x0); x < s->w && x0 + x < target.width(); ++x) {
            uint32_t a = row[x] >> 24;
            if (a == 0)
                continue;
            uint32_t src = premultiply(a << 24 | (rgb & 0xFFFFFF));
            uint32_t& d = out[std::size_t(y0 + y) * target.width() + x0 + x];
            uint32_t keep = 255 - a;
            auto ch = [&](int shift) {
                // Source over target, both premultiplied, with 127 added to round. At coverage
                // 128, a target channel of 200 keeps (200 * 127 + 127) / 255 = 100, and the
                // source's share is added.
                return (((src >> shift) & 255) + (((d >> shift) & 255) * keep + 127) / 255) << shift;
            };
            d = ch(24) | ch(16) | ch(8) | ch(0);
        }
    }
    SDL_FreeSurface(s);
}

void fill(BitmapData& target, int x, int y, int w, int h, uint32_t argb)
{
    target.fillRect({double(x), double(y), double(w), double(h)}, argb);
}

} // namespace

TextEngine::TextEngine(const std::filesystem::path& fontFolder) : _faces(fontFolder)
{
    TTF_Init();
    // The engine still works without a face: font then returns null, layout falls back to rough
    // measures and drawLines draws nothing.
    if (!_faces.defaultFace())
        trace("Fonts: none in " + fontFolder.string() + "; text is measured roughly and not drawn");
}

TextEngine::~TextEngine()
{
    // Fonts have to close while SDL_ttf is still running; left to the member's own destructor,
    // they would close after TTF_Quit.
    _fonts.clear();
    TTF_Quit();
}

// The pointer returned belongs to _fonts. It is null when no face is found or the file does not
// open, and a failed open is not remembered, so the next call tries again.
TextEngine::Font* TextEngine::font(const TextFormat& format, double pixelSize) const
{
    bool bold = format.bold.value_or(false), italic = format.italic.value_or(false);
    const FontFaces::Face* face = _faces.find(format.font.value_or(""), bold, italic);
    if (!face)
        return nullptr;
    // SDL_ttf imitates only what the face lacks; a face that is already bold is not thickened
    // again.
    int synthetic = (bold && !face->bold ? TTF_STYLE_BOLD : 0) | (italic && !face->italic ? TTF_STYLE_ITALIC : 0);
    // Sizes round to quarter pixels, so close ones share a font: 13.3 becomes 53 quarters, which
    // is 13.25 pixels. The size never falls below one quarter.
    int quarters = std::max(1, int(std::lround(pixelSize * 4)));
    auto key = std::make_tuple(face->path.string(), quarters, synthetic);
    auto it = _fonts.find(key);
    if (it != _fonts.end())
        return it->second.get();
    TTF_Font* ttf = TTF_OpenFontDPI(face->path.c_str(), quarters, QUARTER_DPI, QUARTER_DPI);
    if (!ttf) {
        trace("Fonts: cannot open " + face->path.string() + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT); // stems on whole pixels: sharper than subpixel placement
    TTF_SetFontStyle(ttf, synthetic);
    return _fonts.emplace(key, std::make_unique<Font>(ttf)).first->second.get();
}

TextLayout TextEngine::layout(std::string_view text, const TextFormat& format, double wrapWidth) const
{
    // Size, spacing and leading are read below without a check, so they rely on complete() having
    // filled them in.
    TextFormat f = format.complete();
    Font* font = this->font(f, *f.size * MEASURE);
    if (!font)
        return FallbackTextLayout().layout(text, format, wrapWidth);
    TTF_Font* ttf = font->ttf;
    double spacing = *f.letterSpacing * MEASURE;
    double lineHeight = TTF_FontHeight(ttf) / MEASURE, ascent = TTF_FontAscent(ttf) / MEASURE;
    // Font, spacing and limit are all enlarged alike, and only results are divided again: a wrap
    // width of 100 is tested as 400.
    double limit = wrapWidth * MEASURE;

    TextLayout out;
    auto addLine = [&](std::size_t begin, std::size_t end) {
        TextLine line;
        line.begin = begin;
        line.length = end - begin;
        line.width = lineWidth(ttf, text.substr(begin, end - begin), spacing) / MEASURE;
        line.height = lineHeight;
        line.ascent = ascent;
        out.lines.push_back(line);
    };
    auto isSpace = [&](std::size_t i) { return text[i] == ' ' || text[i] == '\t'; };

    std::size_t start = 0;
    // `start` may equal the size, so a text that ends in a line break gets an empty last line:
    // "a\n" gives two lines. Empty text gives none.
    while (start <= text.size() && !text.empty()) {
        std::size_t end = text.find_first_of("\r\n", start);
        std::size_t paragraphEnd = end == std::string_view::npos ? text.size() : end;
        if (wrapWidth <= 0) {
            addLine(start, paragraphEnd);
        } else {
            std::size_t lineStart = start;
            do {
                // The longest run of whole words that fits; a word too long stands alone.
                std::size_t lineEnd = lineStart, i = lineStart;
                while (i < paragraphEnd) {
                    std::size_t wordEnd = i;
                    while (wordEnd < paragraphEnd && isSpace(wordEnd))
                        ++wordEnd;
                    while (wordEnd < paragraphEnd && !isSpace(wordEnd))
                        ++wordEnd;
                    // The first word is taken whatever its width, because lineEnd still equals
                    // lineStart. Each line therefore moves forward and the outer loop ends.
                    if (lineEnd > lineStart &&
                        lineWidth(ttf, text.substr(lineStart, wordEnd - lineStart), spacing) > limit)
                        break;
                    lineEnd = i = wordEnd;
                }
                addLine(lineStart, lineEnd);
                // Spaces at a wrap belong to neither line: "ab cd" broken in the middle gives
                // bytes 0 to 2 and 3 to 5. A line's end is thus not always the next one's start.
                lineStart = lineEnd;
                while (lineStart < paragraphEnd && isSpace(lineStart))
                    ++lineStart;
            } while (lineStart < paragraphEnd);
        }
        if (end == std::string_view::npos)
            break;
        // A "\r\n" pair is one break; a lone "\r" or "\n" is one as well.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }

    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        out.width = std::max(out.width, out.lines[i].width);
        // Leading goes between lines only: three lines of 12 with leading 2 are 40 high.
        out.height += out.lines[i].height + (i > 0 ? *f.leading : 0);
    }
    return out;
}

Raster TextEngine::draw(const TextField& field, double scale) const
{
    auto size = [&](double units) { return std::max(1, int(std::ceil(units * scale - 1e-6))); };
    auto picture = make<BitmapData>(size(field.boxWidth()), size(field.boxHeight()), true, 0u);
    BitmapData& p = picture;
    if (field.background())
        p.fillRect(p.rect(), 0xFF000000u | field.backgroundColor());

    const TextLayout& layout = field.layout();
    const TextFormat& format = field.textFormat();
    Font* font = this->font(format, *format.size * scale);
    bool editing = field.type() == TextFieldType::Input && field.focused() && font;
    // Painted before the text, so that the glyphs stay readable on the selection.
    if (editing) {
        // The selection and caret sit on the line that holds the caret's character.
        std::size_t caret = utf8::offset(field.text(), field.caretIndex());
        std::size_t from = utf8::offset(field.text(), field.selectionBeginIndex());
        double spacing = *format.letterSpacing * scale;
        for (const TextLine& line : layout.lines) {
            std::string_view text = std::string_view(field.text()).substr(line.begin, line.length);
            double left = line.x * scale, top = line.y * scale, h = line.height * scale;
            auto xAt = [&](std::size_t byte) {
                // Offsets are held to this line, so a selection that began on an earlier line
                // starts at this one's left edge, and one that goes on runs to its end.
                std::size_t n = std::clamp(byte, line.begin, line.begin + line.length) - line.begin;
                return left + lineWidth(font->ttf, text.substr(0, n), spacing);
            };
            if (from < caret && from <= line.begin + line.length && caret >= line.begin) {
                double x0 = xAt(from), x1 = xAt(caret);
                fill(p, int(std::lround(x0)), int(std::lround(top)), int(std::lround(x1 - x0)), int(std::lround(h)),
                     0xFFB4D5FE);
            }
            // The first line that holds the caret takes it, and the loop stops there, so a single
            // bar is drawn. It is one unit wide, but at least a pixel.
            if (caret >= line.begin && caret <= line.begin + line.length) {
                fill(p, int(std::lround(xAt(caret))), int(std::lround(top)), std::max(1, int(std::lround(scale))),
                     int(std::lround(h)), 0xFF000000u | *format.color);
                break;
            }
        }
        // Empty text has no line to carry the caret, so it stands at the gutter, as high as the
        // font.
        if (layout.lines.empty()) {
            double h = TTF_FontHeight(font->ttf);
            fill(p, int(std::lround(TextField::GUTTER * scale)), int(std::lround(TextField::GUTTER * scale)),
                 std::max(1, int(std::lround(scale))), int(std::lround(h)), 0xFF000000u | *format.color);
        }
    }

    drawLines(p, field.text(), format, layout, scale);

    // Drawn last and one pixel thick at any scale, so it stays on top of text that reaches the
    // edge.
    if (field.border()) {
        uint32_t c = 0xFF000000u | field.borderColor();
        int w = p.width(), h = p.height();
        fill(p, 0, 0, w, 1, c);
        fill(p, 0, h - 1, w, 1, c);
        fill(p, 0, 0, 1, h, c);
        fill(p, w - 1, 0, 1, h, c);
    }
    return {picture, {0, 0}};
}

Ref<BitmapData> TextEngine::draw(std::string_view text, const TextFormat& format, const TextLayout& layout,
                                 double width, double height, double scale) const
{
    auto size = [&](double units) { return std::max(1, int(std::ceil(units * scale - 1e-6))); };
    auto picture = make<BitmapData>(size(width), size(height), true, 0u);
    drawLines(picture, text, format.complete(), layout, scale);
    return picture;
}

void TextEngine::drawLines(BitmapData& target, std::string_view text, const TextFormat& format,
                           const TextLayout& layout, double scale) const
{
    TextFormat f = format.complete();
    Font* font = this->font(f, *f.size * scale);
    if (!font)
        return;
    TTF_Font* ttf = font->ttf;
    double spacing = *f.letterSpacing * scale;
    uint32_t rgb = *f.color;
    const SDL_Color white{255, 255, 255, 255};
    for (const TextLine& line : layout.lines) {
        // substr throws when it starts past the end, so a line beyond the text is cut to an empty
        // one and skipped.
        std::string_view s = text.substr(std::min(line.begin, text.size()), line.length);
        if (s.empty())
            continue;
        // Widths at this size differ a little from the measured ones: keep the aligned edge.
        double width = lineWidth(ttf, s, spacing), left = line.x * scale;
        // A line measured at 100 pixels but set at 97 moves right by 1.5 when centred and by 3
        // when aligned right.
        if (*f.align == TextAlign::Center)
            left += (line.width * scale - width) / 2;
        else if (*f.align == TextAlign::Right)
            left += line.width * scale - width;
        int x = int(std::lround(left)), y = int(std::lround(line.y * scale));
        if (spacing == 0) {
            blit(target, TTF_RenderUTF8_Blended(ttf, std::string(s).c_str(), white), x, y, rgb);
        } else {
            placeGlyphs(ttf, s, spacing, [&](char32_t c, double gx) {
                // Each glyph is rounded from its exact place in the line, so rounding errors do
                // not add up along it.
                blit(target, TTF_RenderGlyph32_Blended(ttf, c, white), x + int(std::lround(gx)), y, rgb);
            });
        }
    }
    target.changed();
}

} // namespace platform
