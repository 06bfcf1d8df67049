/*
 * Turns the drawing into one tree of symbols per class and collects unmarked content into leaves
 * to be drawn later. `build` calls `symbolOf`, which uses `flatten` to list a holder's contents in
 * drawing order; `nodesOf` merges neighbouring content into leaves and passes marked elements to
 * `node`, which calls `symbolOf` again for parts and button states. Along the way, members gather
 * the leaves and the elements whose properties must go. `build` removes those properties only
 * after the walk has read them, as what the tree now records must not affect the drawn leaves too.
 */
#include "bake/TreeBuilder.h"

#include "bake/MarkCheck.h"
#include "bake/SvgAttributes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>

namespace bake {

using platform::Matrix;

namespace {

/// Elements that draw nothing where they stand.
const std::set<std::string, std::less<>> NOT_DRAWN = {
    "defs",          "title",    "desc", "metadata", "style",  "script", "linearGradient",   "radialGradient",
    "pattern",       "clipPath", "mask", "marker",   "symbol", "filter", "animateTransform", "animate",
    "animateMotion", "set"};
// The order is that of `Node::Button::states`: a name's index here is its slot there.
constexpr const char* STATE_NAMES[] = {"up", "over", "down", "hit"};

bool isContainer(pugi::xml_node e)
{
    std::string_view tag = e.name();
    return tag == "g" || tag == "a";
}

// Looks below `e` at any depth, but not at `e` itself.
bool containsMarks(pugi::xml_node e)
{
    for (pugi::xml_node c : e.children())
        if (c.type() == pugi::node_element && (c.attribute("data-name") || c.attribute("data-hit") || containsMarks(c)))
            return true;
    return false;
}

// The first `animateTransform` child with `data-frames`, or a null node, which tests as false.
// Animations without that attribute are ignored.
pugi::xml_node tweenOf(pugi::xml_node e)
{
    for (pugi::xml_node c : e.children("animateTransform"))
        if (c.attribute("data-frames"))
            return c;
    return {};
}

// Presence is enough: an empty value counts as true, and only "false" turns the flag off.
bool flag(pugi::xml_node e, const char* name)
{
    pugi::xml_attribute a = e.attribute(name);
    return a && std::string_view(a.value()) != "false";
}

// Makes each run of white space one space and drops it at the start of a line. It looks at the end
// of `line` itself, so this also holds across text nodes: "a " followed by " b" gives "a b".
void collapseInto(std::string& line, std::string_view text)
{
    for (char ch : text) {
        bool space = ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
        if (!space)
            line += ch;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
}

/// The text as it reads, one line for each <tspan> that moves down.
void gatherText(pugi::xml_node e, std::vector<std::string>& lines)
{
    for (pugi::xml_node c : e.children()) {
        if (c.type() == pugi::node_pcdata)
            collapseInto(lines.back(), c.value());
        else if (c.type() == pugi::node_element) {
            // Only the presence of `dy` matters, not its value. A first <tspan> with `dy` opens no
            // blank line, since the current line is still empty.
            if (c.attribute("dy") && !lines.back().empty())
                lines.emplace_back();
            gatherText(c, lines);
        }
    }
}

std::string textContent(pugi::xml_node e)
{
    // Starts with one empty line because `gatherText` appends to the last one.
    std::vector<std::string> lines(1);
    gatherText(e, lines);
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i ? "\n" : "") + trim(lines[i]);
    return out;
}

} // namespace

// The transform from the element's content to the drawing as librsvg draws it. Each parent is
// multiplied on the left, so the innermost transform applies first. Unlike `placed`, it keeps a
// transform that a tween replaces, because the still drawing shows it.
Matrix TreeBuilder::drawnTransform(pugi::xml_node e)
{
    Matrix m;
    for (pugi::xml_node n = e; n.type() == pugi::node_element; n = n.parent()) {
        try {
            m = parseTransform(n.attribute("transform").as_string()) * m;
        } catch (const std::invalid_argument&) {
            // Refused when the tree was built; nothing reaches here.
        }
    }
    return m;
}

Matrix TreeBuilder::ownTransform(pugi::xml_node e) const
{
    // A tween that replaces the transform leaves nothing of it in place.
    pugi::xml_node tween = tweenOf(e);
    if (tween && std::string_view(tween.attribute("additive").as_string("replace")) != "sum")
        return {};
    try {
        return parseTransform(e.attribute("transform").as_string());
    } catch (const std::invalid_argument& err) {
        _source.fail(e, err.what());
    }
}

// Like `drawnTransform`, but through `ownTransform`, so it gives the position in the tree, without
// any transform that a tween replaces.
Matrix TreeBuilder::placed(pugi::xml_node e) const
{
    Matrix m;
    for (pugi::xml_node n = e; n.type() == pugi::node_element; n = n.parent())
        m = ownTransform(n) * m;
    return m;
}

double TreeBuilder::number(pugi::xml_node e, std::string_view text) const
{
    try {
        return parseLength(text);
    } catch (const std::invalid_argument& err) {
        _source.fail(e, err.what());
    }
}

std::vector<ClassTree> TreeBuilder::build()
{
    std::vector<ClassTree> classes;
    for (pugi::xml_node top : _source.root().children()) {
        // With the identity as space, a class's nodes are placed in the drawing's units, with the
        // class element's own transform included.
        if (isClass(top))
            classes.push_back({top.attribute("id").value(), symbolOf(top, Matrix{})});
        if (isClass(top) || isPicture(top)) {
            // Classes and pictures may be hidden in the drawing, yet they must still paint when
            // the renderer draws them.
            removeProperty(top, "display");
            removeProperty(top, "visibility");
        }
    }
    // The node carries these values itself. A named shape is also a piece of its own leaf, so an
    // opacity of 0.5 left in the drawing would combine with the node's alpha to 0.25.
    for (pugi::xml_node e : _parts)
        for (const char* p : {"opacity", "display", "visibility"})
            removeProperty(e, p);
    // Frames and button states keep their opacity, as no node records it for them.
    for (pugi::xml_node e : _places)
        for (const char* p : {"display", "visibility"})
            removeProperty(e, p);
    return classes;
}

// Appends what lies at or below `e` in drawing order: marked elements as items of their own, the
// rest as content. A group is opened only if it contains marks; otherwise it stays whole, so that
// its own opacity or filter is drawn with it.
void TreeBuilder::flatten(pugi::xml_node e, std::vector<Item>& out) const
{
    std::string_view tag = e.name();
    if (e.type() != pugi::node_element || NOT_DRAWN.contains(tag) || tag.find(':') != std::string_view::npos)
        return;
    // Tested before `isHidden`, so a hidden part stays in the tree as an invisible node, while
    // hidden content without a mark is dropped. A hidden group is dropped with everything in it.
    if (e.attribute("data-name") || e.attribute("data-hit"))
        out.push_back({false, e});
    else if (isHidden(e))
        return;
    else if (isContainer(e) && containsMarks(e))
        for (pugi::xml_node c : e.children())
            flatten(c, out);
    else
        out.push_back({true, e});
}

// Builds the frames of one holder. `space` maps the symbol's units to the drawing's, and the nodes
// are placed relative to it. Ids count through the whole symbol, so a node shown on several frames
// has the same id on each.
std::shared_ptr<Symbol> TreeBuilder::symbolOf(pugi::xml_node holder, const Matrix& space)
{
    auto symbol = std::make_shared<Symbol>();
    int nextId = 1;
    // A shape or text has no parts to look for: it becomes a single piece on a single frame.
    if (!isContainer(holder)) {
        symbol->frames.push_back({std::nullopt, nodesOf({{true, holder}}, space, nextId)});
    } else {
        // Runs of content outside the frames show on every frame, in their place among them.
        struct Segment {
            pugi::xml_node frame;
            std::vector<Node> nodes;
        };
        // For a background, frames A and B and a foreground, this holds four segments. The first
        // frame is then background, A, foreground, and the second background, B, foreground.
        std::vector<Segment> segments;
        std::vector<Item> common;
        auto flush = [&] {
            if (!common.empty())
                segments.push_back({{}, nodesOf(common, space, nextId)});
            common.clear();
        };
        size_t frameCount = 0;
        for (pugi::xml_node c : holder.children()) {
            if (!isFrame(c)) {
                flatten(c, common);
                continue;
            }
            // Content before this frame must become a segment first, or it would end up above the
            // frame.
            flush();
            std::vector<Item> inFrame;
            for (pugi::xml_node f : c.children())
                flatten(f, inFrame);
            segments.push_back({c, nodesOf(inFrame, space, nextId)});
            _places.push_back(c);
            ++frameCount;
        }
        flush();
        symbol->clip = frameCount > 0;
        // Without any frame elements there is still one frame, made of the common content.
        for (size_t k = 0; k < std::max<size_t>(frameCount, 1); ++k) {
            Frame frame;
            size_t seen = 0;
            for (Segment& s : segments) {
                // The short circuit matters: `seen` advances on frame segments only, so it
                // compares frame numbers with `k`, and common segments pass on every frame.
                if (s.frame && seen++ != k)
                    continue;
                if (s.frame && s.frame.attribute("data-label"))
                    frame.label = s.frame.attribute("data-label").value();
                // Copied, not moved, since common segments are needed again for the next frame.
                frame.children.insert(frame.children.end(), s.nodes.begin(), s.nodes.end());
            }
            symbol->frames.push_back(std::move(frame));
        }
    }
    // Comes after the frames are built, as the tween replaces them with moved copies of the first.
    if (pugi::xml_node animation = tweenOf(holder))
        tween(animation, *symbol);
    checkNames(*symbol);
    return symbol;
}

// Merges neighbouring content into one leaf. A marked item ends the run, which keeps the drawing
// order: shape, shape, part, shape gives three nodes, namely a leaf, the part and another leaf.
std::vector<Node> TreeBuilder::nodesOf(const std::vector<Item>& items, const Matrix& space, int& nextId)
{
    std::vector<Node> nodes;
    Matrix toSpace = space.inverted();
    Leaf run;
    auto flush = [&] {
        if (run.pieces.empty())
            return;
        // The node refers to its leaf by index, so leaves may only ever be appended.
        _leaves.push_back(std::move(run));
        run = {};
        Node n;
        n.id = nextId++;
        n.content = Node::Image{_leaves.size() - 1};
        nodes.push_back(std::move(n));
    };
    for (const Item& item : items) {
        if (item.content) {
            run.pieces.push_back({item.e, toSpace * placed(item.e)});
            continue;
        }
        flush();
        nodes.push_back(node(item.e, space, nextId));
    }
    flush();
    return nodes;
}

Node TreeBuilder::node(pugi::xml_node e, const Matrix& space, int& nextId)
{
    Node n;
    n.id = nextId++;
    n.element = e;
    n.name = e.attribute("data-name").as_string();
    // Relative to the enclosing symbol: with that at 10 and this element at 15 in the drawing, the
    // node is moved by 5.
    n.matrix = space.inverted() * placed(e);
    n.visible = !isHidden(e);
    if (auto opacity = ownProperty(e, "opacity")) {
        bool percent = opacity->ends_with('%');
        // The percent sign is cut off first because `parseLength` refuses it. "50%" gives 0.5, and
        // "1.5" is limited to 1.
        n.alpha = std::clamp(
            number(e, percent ? opacity->substr(0, opacity->size() - 1) : *opacity) / (percent ? 100 : 1), 0.0, 1.0);
    }
    if (!n.name.empty())
        _parts.push_back(e);

    if (e.attribute("data-text")) {
        n.content = textField(e, n.matrix);
    } else if (e.attribute("data-hit")) {
        // The rectangle is in the element's own units, since `n.matrix` already places it. A fill
        // that is no plain colour, such as "none", gives 0, and `fillAlpha` stays at its default
        // of 0.
        Node::Rect r;
        r.rect = {number(e, e.attribute("x").as_string("0")), number(e, e.attribute("y").as_string("0")),
                  number(e, e.attribute("width").as_string("0")), number(e, e.attribute("height").as_string("0"))};
        if (auto fill = ownProperty(e, "fill"))
            r.fill = TextMeasure::parseColor(*fill).value_or(0);
        n.content = r;
    } else if (e.attribute("data-button")) {
        Node::Button b;
        // All states share the button's space, so a state's own transform ends up in the matrices
        // of its nodes.
        Matrix local = placed(e);
        for (pugi::xml_node state : e.children("g")) {
            auto at = std::find(std::begin(STATE_NAMES), std::end(STATE_NAMES),
                                std::string_view(state.attribute("data-state").as_string()));
            b.states[size_t(at - std::begin(STATE_NAMES))] = symbolOf(state, local);
            _places.push_back(state);
        }
        for (auto& s : b.states)
            if (!s)
                s = b.states[0]; // what is not drawn looks as it does when up
        n.content = b;
    } else {
        // The element's own transform is already in `n.matrix`. Passing its placement as space
        // takes it out of the contents, which would otherwise be moved twice.
        n.content = Node::Part{symbolOf(e, placed(e))};
    }
    return n;
}

// Reads the style, measures the text and moves `matrix` from the element's origin to the top left
// corner of the text box.
TextField TreeBuilder::textField(pugi::xml_node e, Matrix& matrix) const
{
    TextField t;
    TextStyle style;
    style.font = firstFamily(inheritedProperty(e, "font-family").value_or(""));
    std::string weight = inheritedProperty(e, "font-weight").value_or("normal");
    // Numeric weights count as bold from 600: "700" is bold, "500" is not. The digit test keeps
    // `stoi` from throwing on words such as "lighter".
    style.bold = weight == "bold" || weight == "bolder" || (std::isdigit(weight[0]) && std::stoi(weight) >= 600);
    std::string slant = inheritedProperty(e, "font-style").value_or("normal");
    style.italic = slant == "italic" || slant == "oblique";
    style.size = number(e, inheritedProperty(e, "font-size").value_or("16"));
    std::string spacing = inheritedProperty(e, "letter-spacing").value_or("normal");
    style.letterSpacing = spacing == "normal" ? 0 : number(e, spacing);
    style.leading = number(e, e.attribute("data-leading").as_string("0"));

    std::string fill = inheritedProperty(e, "fill").value_or("black");
    if (fill == "currentColor")
        fill = inheritedProperty(e, "color").value_or("black");
    auto color = TextMeasure::parseColor(fill);
    if (!color)
        _source.fail(e, "a text field's fill must be one plain colour, not \"" + fill + "\"");

    std::string anchor = inheritedProperty(e, "text-anchor").value_or("start");
    std::string anchored = anchor == "middle" ? "center" : anchor == "end" ? "right" : "left";
    t.content = textContent(e);
    t.font = style.font;
    t.bold = style.bold;
    t.italic = style.italic;
    t.size = style.size;
    t.color = *color;
    // `data-align` changes only the alignment stored in the field. The box is still placed by
    // `text-anchor`, through `anchored` below.
    t.align = e.attribute("data-align").as_string(anchored.c_str());
    t.letterSpacing = style.letterSpacing;
    t.leading = style.leading;
    t.multiline = flag(e, "data-multiline");
    t.wrap = flag(e, "data-wrap");
    t.input = flag(e, "data-input");

    // Measured even when width and height are both given, because the baseline is needed to place
    // the box.
    TextMeasure::Extent extent = _text.measure(style, t.content);
    t.autoSize = !e.attribute("data-width");
    t.width = t.autoSize ? extent.width : number(e, e.attribute("data-width").value());
    t.height = e.attribute("data-height") ? number(e, e.attribute("data-height").value()) : extent.height;

    // The box sits where the drawing shows the text: its anchor at x, the first baseline at y.
    pugi::xml_node first = e.child("tspan");
    // Takes the element's own attribute, else the first <tspan>'s, else 0. SVG allows a list with
    // one position per character; "10 20 30" gives 10, where the text starts.
    auto coordinate = [&](const char* name) {
        const char* v = e.attribute(name) ? e.attribute(name).value() : first.attribute(name).as_string("0");
        std::vector<double> list;
        try {
            list = parseNumbers(v);
        } catch (const std::invalid_argument& err) {
            _source.fail(e, err.what());
        }
        return list.empty() ? 0.0 : list[0];
    };
    double share = anchored == "center" ? 0.5 : anchored == "right" ? 1 : 0;
    // With a middle anchor at x = 100 and a width of 40, the box starts at 80; with y = 50 and a
    // baseline of 12, its top is at 38. Multiplying on the right keeps the shift in the text's own
    // units.
    matrix = matrix * Matrix::translation(coordinate("x") - share * t.width, coordinate("y") - extent.baseline);
    return t;
}

// Replaces the symbol's frames with `count` copies of its first one, each moved a step further
// from `from` to `to`.
void TreeBuilder::tween(pugi::xml_node animation, Symbol& symbol) const
{
    int count = animation.attribute("data-frames").as_int();
    std::string type = animation.attribute("type").as_string("translate");
    std::string ease = animation.attribute("data-ease").as_string("linear");
    std::vector<double> from = parseNumbers(animation.attribute("from").value());
    std::vector<double> to = parseNumbers(animation.attribute("to").value());
    // Missing values as SVG defaults them: ty 0, sy = sx, the centre of rotation at 0 0.
    auto complete = [&](std::vector<double>& v) {
        if (v.empty())
            _source.fail(animation, "a tween needs values in from and to");
        // "2" becomes 2 2 for a scale, and "90" becomes 90 0 0 for a rotation. Both lists end up
        // equally long, so they can be interpolated index by index.
        if (type == "scale")
            v.resize(2, v[0]);
        else
            v.resize(type == "rotate" ? 3 : 2, 0);
    };
    complete(from);
    complete(to);
    if (from.size() > 3 || to.size() > 3)
        _source.fail(animation, "too many values for a " + type);

    std::vector<Node> base = symbol.frames.front().children;
    symbol.frames.clear();
    for (int i = 0; i < count; ++i) {
        // Both ends are included: five frames give 0, 0.25, 0.5, 0.75 and 1. A single frame stays
        // at 0, which avoids dividing by zero.
        double t = count > 1 ? double(i) / (count - 1) : 0;
        // Quadratic easing: halfway through, "in" has covered 0.25 of the way and "out" 0.75.
        t = ease == "in" ? t * t : ease == "out" ? 1 - (1 - t) * (1 - t) : t;
        std::vector<double> v(from.size());
        for (size_t k = 0; k < v.size(); ++k)
            v[k] = from[k] + (to[k] - from[k]) * t;
        // A rotation moves its centre to the origin, turns, and moves it back. SVG gives the angle
        // in degrees, hence the factor: 90 becomes pi / 2.
        Matrix m = type == "translate" ? Matrix::translation(v[0], v[1])
                   : type == "scale"
                       ? Matrix::scaling(v[0], v[1])
                       : Matrix::translation(v[1], v[2]) * Matrix::rotation(v[0] * std::numbers::pi / 180) *
                             Matrix::translation(-v[1], -v[2]);
        Frame frame;
        frame.children = base;
        // Multiplied on the left, so the step applies after each node's own placement and the
        // contents move as one.
        for (Node& n : frame.children)
            n.matrix = m * n.matrix;
        symbol.frames.push_back(std::move(frame));
    }
    symbol.clip = true;
}

// Names must be unique within a frame, but may recur on other frames, as those of shared nodes do.
// Nested symbols are not entered here: each is checked by its own `symbolOf` call.
void TreeBuilder::checkNames(const Symbol& symbol) const
{
    for (const Frame& frame : symbol.frames) {
        std::set<std::string, std::less<>> names;
        for (const Node& n : frame.children)
            if (!n.name.empty() && !names.insert(n.name).second)
                _source.fail(n.element, "a second part named \"" + n.name + "\" among its siblings");
    }
}

} // namespace bake
