#pragma once
// The picture-puzzle popups: a picture cut into a grid of square pieces, either swapped about
// (the pieces start shuffled) or turned in place (the pieces start turned by quarter turns).

#include "platform/geom/Point.h"

#include <span>
#include <string_view>

namespace Runequay {

struct PictureContent {
    unsigned level;
    /// Pieces turn in place; otherwise two pieces swap places.
    bool rotation;
    /// The popup's own graphic beneath the grid, or empty.
    std::string_view graphic;
    /// The picture that is cut into pieces.
    std::string_view picture;
    unsigned pieces;
    double pieceSize;
    unsigned perRow;
    /// The grid's top-left corner in the popup.
    platform::Point corner;

    [[nodiscard]] unsigned rows() const noexcept { return pieces / perRow; }

    /// The picture puzzle of that level; throws when it has none.
    [[nodiscard]] static const PictureContent& of(unsigned level);
    [[nodiscard]] static std::span<const PictureContent> all();
};

} // namespace Runequay
