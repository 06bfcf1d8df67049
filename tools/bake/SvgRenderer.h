#pragma once

#include "bake/Picture.h"

#include "platform/geom/Matrix.h"

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace bake {

/// Draws single elements of one SVG drawing through librsvg, cut at the edge of the document as
/// an editor shows it.
class SvgRenderer {
public:
    /// An element to draw, by id, and the transform from the drawing's units to the picture's.
    /// librsvg leaves <image> out of an element's bounds, so `pictures` holds theirs.
    struct Piece {
        std::string id;
        platform::Matrix toPicture;
        platform::Rectangle pictures;
    };

    SvgRenderer(const pugi::xml_document& drawing, double width, double height);
    ~SvgRenderer();
    SvgRenderer(const SvgRenderer&) = delete;
    SvgRenderer& operator=(const SvgRenderer&) = delete;

    /// Draws the pieces in order onto one picture at `scale` pixels a unit, cropped to what they
    /// paint. Nothing when they paint nothing.
    [[nodiscard]] std::optional<Picture> render(const std::vector<Piece>& pieces, double scale) const;

private:
    struct Handle;
    [[nodiscard]] Handle load(const platform::Rectangle& view) const;

    std::string _rootAttributes, _body;
    double _width, _height;
    std::unique_ptr<Handle> _whole;
};

} // namespace bake
