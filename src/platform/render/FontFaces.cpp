/*
 * Scans a folder tree for font files, records the names and style of each, and answers lookups by
 * family, bold and italic. The constructor fills and sorts _faces, and find then tries the full
 * name, the name without a style ending, and last the default face. nearest does the matching for
 * all of these by giving each face of the family a score, where the lowest wins. The pointers
 * handed out point into _faces, so that vector must not change after construction.
 */
#include "platform/render/FontFaces.h"

#include "platform/core/Trace.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

std::string lower(std::string_view s)
{
    // tolower is undefined for negative values, hence the unsigned char.
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Only the text is lowered here, so the word has to be given in lower case; the same goes for the
// tail in endsWith.
bool has(std::string_view text, std::string_view word) { return lower(text).find(word) != std::string::npos; }

bool endsWith(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && lower(s.substr(s.size() - tail.size())) == tail;
}

// 0 is the plain weight; other weights ("SemiBold", "Black", "Light") are further away.
int weightDistance(const FontFaces::Face& f, bool bold)
{
    std::string s = lower(f.style);
    std::string_view plain = bold ? "bold" : "regular";
    // "Bold Italic" and "BoldItalic" both shrink to "bold". The size test leaves a bare "italic"
    // whole, so that it can count as the plain weight below.
    for (std::string_view italic : {" italic", "italic", " oblique"})
        if (s.size() > italic.size() && s.ends_with(italic))
            s.resize(s.size() - italic.size());
    if (s == plain || (!bold && (s == "italic" || s == "oblique" || s == "book" || s == "normal")))
        return 0;
    // "SemiBold" scores 1 when bold is wanted, and so does "Light" when it is not.
    if (f.bold == bold)
        return 1;
    return 2;
}

} // namespace

FontFaces::FontFaces(const std::filesystem::path& folder)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        trace("Fonts: no folder " + folder.string());
        return;
    }
    TTF_Init(); // counted: pairs with the TTF_Quit below
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::string ext = lower(it->path().extension().string());
        if (!it->is_regular_file() || (ext != ".ttf" && ext != ".otf"))
            continue;
        TTF_Font* font = TTF_OpenFont(it->path().c_str(), 12);
        if (!font) {
            trace("Fonts: cannot read " + it->path().string() + ", skipped: " + TTF_GetError());
            continue;
        }
        Face face;
        // A font may carry no names, so the file's stem and "Regular" fill in.
        face.family = TTF_FontFaceFamilyName(font) ? TTF_FontFaceFamilyName(font) : it->path().stem().string();
        face.style = TTF_FontFaceStyleName(font) ? TTF_FontFaceStyleName(font) : "Regular";
        int style = TTF_GetFontStyle(font);
        face.bold = has(face.style, "bold") || has(face.style, "black") || (style & TTF_STYLE_BOLD);
        face.italic = has(face.style, "italic") || has(face.style, "oblique") || (style & TTF_STYLE_ITALIC);
        face.path = it->path();
        TTF_CloseFont(font);
        _faces.push_back(std::move(face));
    }
    TTF_Quit();
    // A stable order, so that the same folder always gives the same choices.
    std::sort(_faces.begin(), _faces.end(), [](const Face& a, const Face& b) {
        return std::tie(a.family, a.style, a.path) < std::tie(b.family, b.style, b.path);
    });
    // This must follow the sort, which would otherwise move another face to where _default points.
    if (!_faces.empty())
        _default = nearest(_faces.front().family, false, false);
}

const FontFaces::Face* FontFaces::find(std::string_view family, bool bold, bool italic) const
{
    // The full name goes first, so a family really named "Something Bold" is found as such.
    if (const Face* f = nearest(family, bold, italic))
        return f;
    // The longest ending comes first: cutting only " italic" from "Quicksand Bold Italic" would
    // look for a family "Quicksand Bold".
    for (std::string_view tail : {" bold italic", " italic", " bold"}) {
        if (endsWith(family, tail)) {
            std::string_view base = family.substr(0, family.size() - tail.size());
            bool b = bold || tail.find("bold") != std::string_view::npos;
            bool i = italic || tail.find("italic") != std::string_view::npos;
            if (const Face* f = nearest(base, b, i))
                return f;
        }
    }
    if (_default && !family.empty() && _missing.insert(std::string(family)).second)
        trace("Fonts: no face of " + std::string(family) + " in the folder; " + _default->family + " stands in");
    return _default;
}

const FontFaces::Face* FontFaces::nearest(std::string_view family, bool bold, bool italic) const
{
    std::string wanted = lower(family);
    const Face* best = nullptr;
    int bestScore = 1 << 30;
    for (const Face& f : _faces) {
        if (lower(f.family) != wanted)
            continue;
        // A wrong slant costs 5 and the worst weight 4, so slant decides first: for bold italic, a
        // plain italic (4) beats an upright bold (5).
        int score = weightDistance(f, bold) * 2 + (f.italic != italic ? 5 : 0);
        // Equal scores keep the earlier face, which the sorted order makes repeatable.
        if (score < bestScore) {
            best = &f;
            bestScore = score;
        }
    }
    return best;
}

} // namespace platform
