/*
 * Bakes one SVG into a JSON tree, PNG leaves and flat pictures. `bakeSvg` removes the old results,
 * checks the source, turns emoji marks into images and lets `TreeBuilder` split the drawing into
 * classes and leaves. Every change to the document, including the ids given out here, must come
 * before `SvgRenderer` is constructed, because that takes a text copy of it. The tree is written
 * after the pictures, since it holds the file name and rectangle that drawing gives each leaf.
 */
#include "bake/SvgBake.h"

#include "bake/BakeError.h"
#include "bake/DrawingCheck.h"
#include "bake/EmojiPainter.h"
#include "bake/MarkCheck.h"
#include "bake/Source.h"
#include "bake/SvgRenderer.h"
#include "bake/TreeBuilder.h"
#include "bake/TreeJson.h"

#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace bake {

namespace {

// Pixels per node unit. A shape 30 units wide becomes 60 pixels across, while the leaf's rect
// stays 30 wide.
constexpr double LEAF_SCALE = 2;
constexpr int JPEG_QUALITY = 88;

// Changes the elements in place. x, y, width and height stay as they are, so `pictureBounds` later
// reads the picture's box from the same attributes.
void paintEmoji(Source& source, pugi::xml_node e, const FontCatalog& fonts, EmojiPainter& painter)
{
    if (std::string_view(e.name()) == "rect" && e.attribute("data-emoji")) {
        if (std::string why = fonts.missing(EmojiPainter::FONT); !why.empty())
            source.fail(e, why);
        const std::string& uri = painter.dataUri(e.attribute("data-emoji").value());
        if (uri.empty())
            source.fail(e,
                        "the emoji font has no picture for \"" + std::string(e.attribute("data-emoji").value()) + "\"");
        e.set_name("image");
        e.remove_attribute("rx");
        e.remove_attribute("ry");
        e.append_attribute("href") = uri.c_str();
        // The whole picture is fitted and centred: in a 40x20 box a square one is drawn 20x20, 10
        // units from the left.
        e.append_attribute("preserveAspectRatio") = "xMidYMid meet";
    }
    for (pugi::xml_node c : e.children())
        if (c.type() == pugi::node_element)
            paintEmoji(source, c, fonts, painter);
}

/// Where the <image> elements at or below `e` lie in the drawing.
platform::Rectangle pictureBounds(pugi::xml_node e)
{
    platform::Rectangle bounds;
    if (std::string_view(e.name()) == "image") {
        platform::Rectangle r{e.attribute("x").as_double(), e.attribute("y").as_double(),
                              e.attribute("width").as_double(), e.attribute("height").as_double()};
        // The box passes through the image's own transform and those of all its ancestors, so
        // boxes from different groups can be united.
        bounds = TreeBuilder::drawnTransform(e).apply(r);
    }
    for (pugi::xml_node c : e.children())
        if (c.type() == pugi::node_element)
            bounds = bounds.united(pictureBounds(c));
    return bounds;
}

// Gives elements the ids by which the renderer addresses them. All existing ids are collected
// first, so a new one cannot clash: if the drawing already has "bake-1", the first element without
// an id gets "bake-2".
class Ids {
public:
    explicit Ids(pugi::xml_node root) { collect(root); }
    /// The element's id, given one if it has none.
    std::string of(pugi::xml_node e)
    {
        if (pugi::xml_attribute id = e.attribute("id"))
            return id.value();
        std::string id;
        do
            id = "bake-" + std::to_string(++_next);
        while (_taken.contains(id));
        _taken.insert(id);
        // Stored in the document, so a second call for this element returns the same id and the
        // renderer's copy contains it.
        e.append_attribute("id") = id.c_str();
        return id;
    }

private:
    void collect(pugi::xml_node e)
    {
        if (pugi::xml_attribute id = e.attribute("id"))
            _taken.insert(id.value());
        for (pugi::xml_node c : e.children())
            collect(c);
    }
    std::set<std::string, std::less<>> _taken;
    int _next = 0;
};

std::string escapeForMake(const fs::path& p)
{
    std::string out;
    for (char c : p.string()) {
        if (c == ' ' || c == '#' || c == '\\')
            out += '\\';
        else if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}

// The text goes to a sibling file first, so a write that fails the check leaves `file` itself as
// it was.
void writeText(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    fs::path temp = file;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary);
        out << text;
        if (!out)
            throw BakeError(file.string() + ": cannot write it");
    }
    fs::rename(temp, file);
}

} // namespace

void bakeSvg(const fs::path& sourcePath, const fs::path& out, const std::optional<fs::path>& depfile)
{
    std::string name = sourcePath.stem().string();
    fs::path json = fs::absolute(out / "graphics" / (name + ".json"));
    fs::path leafFolder = out / "graphics" / name;
    // A bake that fails half way leaves no tree, so the build tries again.
    fs::remove(json);
    // Leaves are numbered afresh: after a bake with five leaves, one with three would otherwise
    // leave 4.png and 5.png behind.
    fs::remove_all(leafFolder);

    Source source(sourcePath);
    checkMarks(source);
    FontCatalog fonts;
    DrawingFacts facts = checkDrawing(source, fonts);
    EmojiPainter painter;
    paintEmoji(source, source.root(), fonts, painter);
    TextMeasure text;
    TreeBuilder builder(source, text);
    std::vector<ClassTree> classes = builder.build();

    Ids ids(source.root());
    std::vector<std::vector<SvgRenderer::Piece>> leafPieces;
    for (const Leaf& leaf : builder.leaves()) {
        std::vector<SvgRenderer::Piece> pieces;
        // The renderer draws an element with its transforms already applied, so these are undone
        // before `toNode`. With a part moved by 10 and its shape by 5 more, the product is a shift
        // of -10: a point drawn at 17 lands at 7 in the part.
        for (const Leaf::Piece& p : leaf.pieces)
            pieces.push_back({ids.of(p.element), p.toNode * TreeBuilder::drawnTransform(p.element).inverted(),
                              pictureBounds(p.element)});
        leafPieces.push_back(std::move(pieces));
    }
    std::vector<pugi::xml_node> pictures;
    for (pugi::xml_node top : source.root().children())
        if (isPicture(top)) {
            ids.of(top);
            pictures.push_back(top);
        }

    SvgRenderer renderer(source.document(), facts.width, facts.height);

    // Counts drawn leaves only. If the first leaf paints nothing, it keeps an empty `image` and
    // the second becomes 1.png.
    int count = 0;
    for (size_t i = 0; i < leafPieces.size(); ++i) {
        std::optional<Picture> picture = renderer.render(leafPieces[i], LEAF_SCALE);
        if (!picture)
            continue;
        std::string file = std::to_string(++count) + ".png";
        picture->writePng(leafFolder / file);
        Leaf& leaf = builder.leaves()[i];
        leaf.image = (fs::path("graphics") / name / file).generic_string();
        leaf.rect = picture->rect;
    }
    for (pugi::xml_node group : pictures) {
        std::optional<Picture> picture =
            renderer.render({{group.attribute("id").value(), {}, pictureBounds(group)}}, 1);
        if (!picture)
            source.fail(group, "the picture draws nothing");
        if (pugi::xml_attribute jpeg = group.attribute("data-jpeg"))
            picture->writeJpeg(out / jpeg.value(), JPEG_QUALITY);
        else
            picture->writePng(out / group.attribute("data-png").value());
    }

    writeText(json, treeJson(classes, builder.leaves()));
    if (depfile) {
        std::string rule = escapeForMake(json) + ":";
        for (const fs::path& f : facts.reads)
            rule += " " + escapeForMake(f);
        writeText(*depfile, rule + "\n");
    }
}

} // namespace bake
