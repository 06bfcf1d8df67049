/*
 * Walks a drawing once, stops at the first thing that cannot be drawn as meant, and returns the
 * size and the files read. checkDrawing takes the size from the root, then Walk visits the
 * elements in document order, gathering ids and the references to them. The two are compared only
 * after the walk, because an element may refer to an id that comes later. The source is changed on
 * the way, as file references are rewritten in place. The code after a call to fail() counts on it
 * not returning.
 */
#include "bake/DrawingCheck.h"

#include "bake/SvgAttributes.h"

#include <glib.h>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;

namespace bake {

namespace {

const std::set<std::string, std::less<>> GENERIC_FAMILIES = {"serif",   "sans-serif", "monospace", "cursive",
                                                             "fantasy", "system-ui",  "emoji"};
/// Where text is only a template, drawn later in the context of a <use>.
const std::set<std::string, std::less<>> TEMPLATES = {"defs", "symbol", "pattern", "mask", "clipPath", "marker"};

// What one walk gathers. "ids" and "wanted" are complete only once element() has returned for the
// root, so neither can be judged earlier.
struct Walk {
    Source& source;
    const FontCatalog& fonts;
    DrawingFacts facts;
    std::set<std::string, std::less<>> ids;
    std::vector<std::pair<std::string, pugi::xml_node>> wanted; // id, and the element that refers to it
    std::set<std::string, std::less<>> families;                // checked already

    // The flag says whether an ancestor is a template. The element's own tag counts only for its
    // children, and once set the flag stays set all the way down.
    void element(pugi::xml_node e, bool inTemplate)
    {
        std::string_view tag = e.name();
        if (tag == "feDropShadow")
            source.fail(e, "librsvg drops whatever uses feDropShadow; merge an feGaussianBlur and an feOffset instead");
        if (tag == "style")
            source.fail(e, "style sheets are not checked; use presentation attributes or style=\"\"");
        // insert() reports false for an id that is already there. With two of them, a reference
        // would be ambiguous, also when one comes from a kit.
        if (pugi::xml_attribute id = e.attribute("id"); id && !ids.insert(id.value()).second)
            source.fail(e, "a second element with id \"" + std::string(id.value()) + "\"");
        font(e, inTemplate);
        for (pugi::xml_attribute a : e.attributes()) {
            std::string_view name = a.name();
            // The href of an "a" element is a link to follow and draws nothing, so it is left
            // alone.
            if ((name == "href" || name == "xlink:href") && tag != "a")
                reference(e, a);
            // All attribute values are searched, so a url() inside style is found as well as one
            // in fill or filter.
            urls(e, a.value());
        }
        bool inner = inTemplate || TEMPLATES.contains(tag);
        for (pugi::xml_node c : e.children())
            if (c.type() == pugi::node_element)
                element(c, inner);
    }

    void font(pugi::xml_node e, bool inTemplate)
    {
        if (auto list = ownProperty(e, "font-family")) {
            std::string family = firstFamily(*list);
            if (GENERIC_FAMILIES.contains(family))
                source.fail(e, "name a face, not \"" + family + "\": generic families differ from machine to machine");
            // Only a family that passed is remembered, so fontconfig is asked once for each,
            // however many elements name it.
            if (!families.contains(family)) {
                if (std::string why = fonts.missing(family); !why.empty())
                    source.fail(e, why);
                families.insert(family);
            }
        }
        if (std::string_view(e.name()) == "text" && !inTemplate && !inheritedProperty(e, "font-family"))
            source.fail(e, "text without a font-family would take the machine's default face");
    }

    void reference(pugi::xml_node e, pugi::xml_attribute href)
    {
        std::string_view value = href.value();
        if (value.starts_with("#")) {
            wanted.emplace_back(std::string(value.substr(1)), e);
            return;
        }
        // A data URI carries its content with it, so there is no file to find or to watch.
        if (value.starts_with("data:"))
            return;
        if (value.find("://") != std::string_view::npos)
            source.fail(e, "only files beside the art can be referred to, not " + std::string(value));
        size_t hash = value.find('#');
        // The path starts from the folder of the file this element came from, so a kit finds the
        // pictures beside the kit. Any fragment is cut off first; with no '#', substr takes the
        // whole value.
        fs::path file = fs::absolute(source.folderOf(e) / std::string(value.substr(0, hash))).lexically_normal();
        if (!fs::is_regular_file(file))
            source.fail(e, "no file " + std::string(value.substr(0, hash)));
        facts.reads.push_back(file);
        gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
        // The fragment goes back on after the path has become a URI: "kit.svg#dot" ends up as a
        // file URI that still ends in "#dot".
        std::string absolute = std::string(uri) + std::string(hash == value.npos ? "" : value.substr(hash));
        g_free(uri);
        href.set_value(absolute.c_str());
    }

    void urls(pugi::xml_node e, std::string_view text)
    {
        // One value may hold several. In "url(#a) url(#b)" the first round takes "#a" from between
        // position 4 and the bracket at 6, and the next search finds "#b".
        for (size_t at = text.find("url("); at != std::string_view::npos; at = text.find("url(", at + 4)) {
            size_t close = text.find(')', at);
            std::string target = trim(text.substr(at + 4, close == text.npos ? text.npos : close - at - 4));
            // Quotes are stripped only as a matching pair. The length test keeps a lone quote from
            // being taken for both ends.
            if (target.size() >= 2 && (target.front() == '"' || target.front() == '\'') &&
                target.back() == target.front())
                target = target.substr(1, target.size() - 2);
            if (!target.starts_with("#"))
                source.fail(e, "url(" + target + ") must name an id in this drawing");
            wanted.emplace_back(target.substr(1), e);
        }
    }
};

} // namespace

DrawingFacts checkDrawing(Source& source, const FontCatalog& fonts)
{
    Walk walk{source, fonts, {}, {}, {}, {}};
    pugi::xml_node root = source.root();
    try {
        // The -1 is caught by the test for zero or less below, with the same message as a bad
        // size.
        walk.facts.width = lengthAttribute(root, "width", -1);
        walk.facts.height = lengthAttribute(root, "height", -1);
    } catch (const std::invalid_argument& e) {
        source.fail(root, e.what());
    }
    if (walk.facts.width <= 0 || walk.facts.height <= 0)
        source.fail(root, "the drawing needs a width and a height in user units");
    if (pugi::xml_attribute box = root.attribute("viewBox")) {
        // Stays empty when the box cannot be parsed, which then fails the comparison below, so
        // both cases end in one message. A drawing of 400 by 300 needs exactly "0 0 400 300";
        // leaving the viewBox out is fine.
        std::vector<double> v;
        try {
            v = parseNumbers(box.value());
        } catch (const std::invalid_argument&) {
        }
        if (v != std::vector<double>{0, 0, walk.facts.width, walk.facts.height})
            source.fail(root, "the viewBox must be \"0 0 width height\", so that a unit is a unit");
    }
    walk.element(root, false);
    for (const auto& [id, e] : walk.wanted)
        if (!walk.ids.contains(id))
            source.fail(e, "refers to #" + id + ", which is nowhere in the drawing or its kits");
    // The drawing's own files get the same absolute, normalised form as the ones that reference()
    // added.
    for (const fs::path& f : source.files())
        walk.facts.reads.push_back(fs::absolute(f).lexically_normal());
    return walk.facts;
}

} // namespace bake
