#pragma once
// The trees of a source's classes, as the bake builds them before it draws their leaves.

#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

#include <array>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <variant>
#include <vector>

namespace bake {

/// Unnamed content merged into one picture. Each element is drawn through `toNode`, which maps
/// its content to the node's units.
struct Leaf {
    struct Piece {
        pugi::xml_node element;
        platform::Matrix toNode;
    };
    std::vector<Piece> pieces;
    /// Filled in once drawn; an empty `image` means the leaf draws nothing.
    std::string image;
    platform::Rectangle rect;
};

struct Symbol;

struct TextField {
    std::string content, font;
    bool bold = false, italic = false;
    double size = 16;
    uint32_t color = 0;
    std::string align = "left";
    double width = 0, height = 0;
    bool autoSize = false, multiline = false, wrap = false, input = false;
    double letterSpacing = 0, leading = 0;
};

struct Node {
    struct Image {
        size_t leaf;
    };
    struct Part {
        std::shared_ptr<Symbol> symbol;
    };
    struct Rect {
        platform::Rectangle rect;
        uint32_t fill = 0;
        double fillAlpha = 0;
    };
    struct Button {
        /// up, over, down, hit.
        std::array<std::shared_ptr<Symbol>, 4> states;
    };

    int id = 0;
    std::string name;
    platform::Matrix matrix;
    double alpha = 1;
    bool visible = true;
    std::variant<Image, Part, TextField, Rect, Button> content;
    pugi::xml_node element;
};

struct Frame {
    std::optional<std::string> label;
    std::vector<Node> children;
};

struct Symbol {
    std::vector<Frame> frames;
    bool clip = false;
};

struct ClassTree {
    std::string name;
    std::shared_ptr<Symbol> symbol;
};

} // namespace bake
