#pragma once

#include "bake/Source.h"
#include "bake/TextMeasure.h"
#include "bake/Tree.h"

#include <vector>

namespace bake {

/// Builds the trees of a source's classes from the drawing: named parts, frames, text fields, hit
/// areas, buttons and tweens, with unnamed runs merged into leaves.
class TreeBuilder {
public:
    TreeBuilder(Source& source, const TextMeasure& text) : _source(source), _text(text) {}

    /// Builds every class, then shows every part, frame and state in the drawing and takes the
    /// parts' opacity off (the tree holds both now). Transforms stay: librsvg cuts filters at the
    /// edge of the document, so each part is drawn where it stands and mapped into its own units.
    std::vector<ClassTree> build();
    [[nodiscard]] std::vector<Leaf>& leaves() { return _leaves; }

    /// The transform that the drawing, as it now stands, applies to an element's content.
    static platform::Matrix drawnTransform(pugi::xml_node e);

private:
    struct Item {
        bool content;
        pugi::xml_node e;
    };

    std::shared_ptr<Symbol> symbolOf(pugi::xml_node holder, const platform::Matrix& space);
    void flatten(pugi::xml_node e, std::vector<Item>& out) const;
    std::vector<Node> nodesOf(const std::vector<Item>& items, const platform::Matrix& space, int& nextId);
    Node node(pugi::xml_node e, const platform::Matrix& space, int& nextId);
    TextField textField(pugi::xml_node e, platform::Matrix& matrix) const;
    void tween(pugi::xml_node animation, Symbol& symbol) const;
    void checkNames(const Symbol& symbol) const;

    /// Where the element's content lies in the document, with the transforms as drawn in the source.
    platform::Matrix placed(pugi::xml_node e) const;
    platform::Matrix ownTransform(pugi::xml_node e) const;
    double number(pugi::xml_node e, std::string_view text) const;

    Source& _source;
    const TextMeasure& _text;
    std::vector<Leaf> _leaves;
    std::vector<pugi::xml_node> _parts;  // lose opacity and visibility
    std::vector<pugi::xml_node> _places; // frames and states: lose visibility
};

} // namespace bake
