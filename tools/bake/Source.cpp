/*
 * Loads an SVG file and replaces each XInclude element in it, at any depth, by a copy of the
 * included file's root, renamed to a group. Each loaded file keeps its text and parsed document,
 * and a side table maps element nodes to a file index and byte offset. Copies inherit the entry of
 * the node they came from, so error messages and relative paths still refer to the file where an
 * element was written.
 */
#include "bake/Source.h"

#include "bake/BakeError.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace bake {

namespace {

constexpr const char* XINCLUDE = "http://www.w3.org/2001/XInclude";
// Attributes of a kit's own <svg> that would make a viewport of it once it sits inside a room.
constexpr const char* VIEWPORT_ATTRIBUTES[] = {"width",  "height", "viewBox", "x", "y", "preserveAspectRatio",
                                               "version"};
// Text made only of whitespace is kept as nodes, which pugixml would otherwise drop.
constexpr unsigned PARSE = pugi::parse_default | pugi::parse_ws_pcdata;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

std::string localName(pugi::xml_node element)
{
    std::string_view name = element.name();
    size_t colon = name.find(':');
    return std::string(colon == std::string_view::npos ? name : name.substr(colon + 1));
}

// The nearest declaration wins. For "xi:include" it looks for "xmlns:xi" on the element and then
// on its ancestors; with none found the result is empty.
std::string namespaceOf(pugi::xml_node element)
{
    std::string_view name = element.name();
    size_t colon = name.find(':');
    std::string key = colon == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(name.substr(0, colon));
    for (pugi::xml_node n = element; n.type() == pugi::node_element; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(key.c_str()))
            return a.value();
    return {};
}

Source::Source(const fs::path& file)
{
    // The source must be loaded first: root(), document() and the fallbacks in where() and
    // folderOf() all rely on it being entry 0.
    load(file, {});
    if (localName(root()) != "svg")
        throw BakeError(file.string() + ": the root element is not <svg>");
    std::vector<fs::path> chain{fs::weakly_canonical(file)};
    expandIncludes(root(), chain);
}

pugi::xml_node Source::root() const { return _files.front().document->document_element(); }

pugi::xml_document& Source::document() { return *_files.front().document; }

size_t Source::load(const fs::path& path, pugi::xml_node includer)
{
    if (!fs::is_regular_file(path)) {
        if (includer)
            fail(includer, "no file " + path.string());
        throw BakeError(path.string() + ": no such file");
    }
    File f{path, readFile(path), std::make_unique<pugi::xml_document>()};
    // load_buffer parses a private copy, so the text stays as read and offsets can be counted
    // against it.
    pugi::xml_parse_result parsed = f.document->load_buffer(f.text.data(), f.text.size(), PARSE);
    if (!parsed) {
        size_t line = 1 + size_t(std::count(f.text.begin(), f.text.begin() + parsed.offset, '\n'));
        throw BakeError(path.string() + ": line " + std::to_string(line) + ": " + parsed.description());
    }
    // The documents sit behind unique_ptr, so node handles stay valid when the vector grows.
    // References to File entries do not, hence the index.
    _files.push_back(std::move(f));
    size_t index = _files.size() - 1;
    remember(_files[index].document->document_element(), index);
    return index;
}

void Source::remember(pugi::xml_node node, size_t file)
{
    if (node.type() == pugi::node_element)
        _origins[node.internal_object()] = {file, node.offset_debug()};
    for (pugi::xml_node c : node.children())
        remember(c, file);
}

const Source::Origin* Source::originOf(pugi::xml_node node) const
{
    auto it = _origins.find(node.internal_object());
    return it == _origins.end() ? nullptr : &it->second;
}

void Source::expandIncludes(pugi::xml_node node, std::vector<fs::path>& chain)
{
    for (pugi::xml_node child = node.first_child(); child;) {
        // Taken now, because the child may be removed below.
        pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_element && localName(child) == "include" && namespaceOf(child) == XINCLUDE) {
            std::string parse = child.attribute("parse").as_string("xml");
            if (parse != "xml")
                fail(child, "only parse=\"xml\" includes are supported");
            std::string href = child.attribute("href").as_string();
            if (href.empty() || href.find('#') != std::string::npos)
                fail(child, "an include needs the href of a whole file");
            // Relative to the file that holds the include, which for a nested one is the kit and
            // not the source.
            fs::path path = folderOf(child) / href;
            fs::path canonical = fs::weakly_canonical(path);
            // The chain holds only the files being expanded right now. A kit may therefore appear
            // twice side by side, but A including B including A is refused. Canonical paths catch
            // different spellings of one file.
            if (std::find(chain.begin(), chain.end(), canonical) != chain.end())
                fail(child, "includes " + href + ", which includes this file again");
            size_t index = load(path, child);
            // The include marks the place for the copy, so it can only be removed afterwards. Its
            // own attributes and children go with it.
            pugi::xml_node kit = copyInto(node, child, _files[index].document->document_element());
            kit.set_name("g");
            for (const char* a : VIEWPORT_ATTRIBUTES)
                kit.remove_attribute(a);
            node.remove_child(child);
            // The kit's includes are expanded in the copy, with the kit on the chain only for that
            // time.
            chain.push_back(canonical);
            expandIncludes(kit, chain);
            chain.pop_back();
        } else if (child.type() == pugi::node_element) {
            expandIncludes(child, chain);
        }
        child = next;
    }
}

pugi::xml_node Source::copyInto(pugi::xml_node parent, pugi::xml_node before, pugi::xml_node from)
{
    pugi::xml_node to = parent.insert_copy_before(from, before);
    struct Pair {
        pugi::xml_node from, to;
    };
    // Walks the original and its copy in step, which works because both have the same shape.
    std::vector<Pair> stack{{from, to}};
    while (!stack.empty()) {
        Pair p = stack.back();
        stack.pop_back();
        // Only elements have an origin, so text nodes pass through here without one. Inserting
        // into the unordered_map does not move existing values, so the pointer stays good.
        if (const Origin* o = originOf(p.from))
            _origins[p.to.internal_object()] = *o;
        for (pugi::xml_node f = p.from.first_child(), t = p.to.first_child(); f && t;
             f = f.next_sibling(), t = t.next_sibling())
            stack.push_back({f, t});
    }
    return to;
}

std::vector<fs::path> Source::files() const
{
    std::vector<fs::path> out;
    for (const File& f : _files)
        out.push_back(f.path);
    return out;
}

std::string Source::where(pugi::xml_node element) const
{
    std::string tag = "<" + std::string(element.name());
    // The id is preferred; data-name is used only when there is no id.
    for (const char* key : {"id", "data-name"})
        if (pugi::xml_attribute a = element.attribute(key)) {
            tag += " " + std::string(key) + "=\"" + a.value() + "\"";
            break;
        }
    tag += ">";
    const Origin* o = originOf(element);
    if (!o)
        return _files.front().path.string() + ": element " + tag;
    const File& f = _files[o->file];
    std::string at = f.path.string() + ": element " + tag;
    // pugixml gives a negative offset when it knows none, and then the line is left out.
    if (o->offset >= 0 && size_t(o->offset) <= f.text.size())
        at += " (line " + std::to_string(1 + std::count(f.text.begin(), f.text.begin() + o->offset, '\n')) + ")";
    return at;
}

void Source::fail(pugi::xml_node element, const std::string& what) const
{
    throw BakeError(where(element) + ": " + what);
}

fs::path Source::folderOf(pugi::xml_node element) const
{
    const Origin* o = originOf(element);
    // An element without an origin, such as one added after loading, counts as part of the source.
    fs::path file = _files[o ? o->file : 0].path;
    return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

} // namespace bake
