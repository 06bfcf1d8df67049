/*
 * Turns built class trees into the text of one JSON tree file. The walk goes from class to symbol,
 * frame and node, and back into the symbols held by parts and button states. Each level returns
 * its JSON and passes its bounds up through a reference argument, so one walk yields both. Nodes
 * refer to leaves by index, so the leaf list must be the one the trees were built with, its images
 * already filled in.
 */
#include "bake/TreeJson.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace bake {

using Json = nlohmann::ordered_json;
using platform::Matrix;
using platform::Rectangle;

namespace {

constexpr const char* STATE_NAMES[] = {"up", "over", "down", "hit"};

/// Four decimals: finer than a pixel at any scale, and free of float noise.
double tidy(double v)
{
    double r = std::round(v * 1e4) / 1e4;
    // A small negative such as -0.00003 rounds to negative zero, which would print with a minus
    // sign; it compares equal to 0, so plain 0 is returned.
    return r == 0 ? 0 : r;
}

Json rectJson(const Rectangle& r) { return Json::array({tidy(r.x), tidy(r.y), tidy(r.width), tidy(r.height)}); }

std::string hex(uint32_t rgb)
{
    // Holds the hash, six digits and the ending null. The mask keeps higher bits from adding
    // digits: 0x1ff8800 gives #ff8800.
    char s[8];
    std::snprintf(s, sizeof s, "#%06x", rgb & 0xffffff);
    return s;
}

class Writer {
public:
    explicit Writer(const std::vector<Leaf>& leaves) : _leaves(leaves) {}

    // Widens bounds rather than setting it, so callers pass an empty rectangle. The result covers
    // the children of all frames together, in the symbol's own units.
    Json symbol(const Symbol& s, Rectangle& bounds) const
    {
        Json frames = Json::array();
        for (const Frame& f : s.frames) {
            Json children = Json::array();
            for (const Node& n : f.children) {
                Rectangle local;
                Json j = node(n, local);
                // A leaf without a picture is dropped before its bounds could count. Its frame
                // stays, even with no children, so frame positions do not shift.
                if (j.is_null())
                    continue;
                bounds = bounds.united(n.matrix.apply(local));
                children.push_back(std::move(j));
            }
            frames.push_back({{"label", f.label ? Json(*f.label) : Json()}, {"children", std::move(children)}});
        }
        Json out = {{"frames", std::move(frames)}, {"bounds", rectJson(bounds)}};
        if (s.clip)
            out["clip"] = true;
        return out;
    }

private:
    Json node(const Node& n, Rectangle& bounds) const
    {
        Json j = {{"id", n.id}};
        if (!n.name.empty())
            j["name"] = n.name;
        const Matrix& m = n.matrix;
        j["matrix"] = Json::array({tidy(m.a), tidy(m.b), tidy(m.c), tidy(m.d), tidy(m.tx), tidy(m.ty)});
        j["alpha"] = tidy(n.alpha);
        j["visible"] = n.visible;
        if (const auto* image = std::get_if<Node::Image>(&n.content)) {
            const Leaf& leaf = _leaves[image->leaf];
            if (leaf.image.empty())
                return Json();
            bounds = leaf.rect;
            j["type"] = "image";
            j["image"] = leaf.image;
            j["rect"] = rectJson(leaf.rect);
        } else if (const auto* part = std::get_if<Node::Part>(&n.content)) {
            j["type"] = "part";
            // The symbol is written out in full at each place that uses it. Its bounds become the
            // node's, still without the node's matrix, which the caller applies.
            j["symbol"] = symbol(*part->symbol, bounds);
        } else if (const auto* t = std::get_if<TextField>(&n.content)) {
            bounds = {0, 0, t->width, t->height};
            j["type"] = "text";
            j["text"] = {{"content", t->content},
                         {"font", t->font},
                         {"bold", t->bold},
                         {"italic", t->italic},
                         {"size", tidy(t->size)},
                         {"color", hex(t->color)},
                         {"align", t->align},
                         {"width", tidy(t->width)},
                         {"height", tidy(t->height)},
                         {"autoSize", t->autoSize},
                         {"multiline", t->multiline},
                         {"wrap", t->wrap},
                         {"input", t->input},
                         {"letterSpacing", tidy(t->letterSpacing)},
                         {"leading", tidy(t->leading)}};
        } else if (const auto* r = std::get_if<Node::Rect>(&n.content)) {
            bounds = r->rect;
            j["type"] = "rect";
            j["rect"] = rectJson(r->rect);
            j["fill"] = hex(r->fill);
            j["fillAlpha"] = tidy(r->fillAlpha);
        } else if (const auto* b = std::get_if<Node::Button>(&n.content)) {
            j["type"] = "button";
            Json states = Json::object();
            for (size_t i = 0; i < b->states.size(); ++i) {
                Rectangle stateBounds;
                states[STATE_NAMES[i]] = symbol(*b->states[i], stateBounds);
                // Only the first state, up, gives the button its extent; a larger hit state does
                // not widen the parent.
                if (i == 0)
                    bounds = stateBounds;
            }
            j["states"] = std::move(states);
        }
        return j;
    }

    const std::vector<Leaf>& _leaves;
};

} // namespace

std::string treeJson(const std::vector<ClassTree>& classes, const std::vector<Leaf>& leaves)
{
    Writer writer(leaves);
    Json all = Json::object();
    for (const ClassTree& c : classes) {
        Rectangle bounds;
        all[c.name] = writer.symbol(*c.symbol, bounds);
    }
    Json file = {{"version", 1}, {"classes", std::move(all)}};
    return file.dump(1) + "\n";
}

} // namespace bake
