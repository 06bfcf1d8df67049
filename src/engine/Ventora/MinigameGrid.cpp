/*
 * Numbers the places of a grid and cuts a picture to match. cut() gets the picture as one bitmap
 * from whole(), then takes for each index the area that starts at corner(), which is cell() scaled
 * by the slice size. Pieces and places therefore share one numbering.
 */
#include "engine/Ventora/MinigameGrid.h"

#include "platform/display/DisplayObject.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Platform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace com::quorvane::Ventora {

namespace {

platform::Ref<platform::BitmapData> whole(const platform::Class& picture)
{
    platform::Ref<platform::Object> made = picture.construct();
    if (auto* data = dynamic_cast<platform::BitmapData*>(&made.get()))
        return platform::Ref<platform::BitmapData>(*data);
    auto* shown = dynamic_cast<platform::DisplayObject*>(&made.get());
    if (!shown)
        throw std::logic_error("The puzzle picture " + picture.textForm() +
                               " is neither bitmap data nor a display object");
    // Rounding up keeps a partly covered last pixel, and the minimum of 1 gives even an empty
    // object a bitmap: 100.2 by 0 becomes 101 by 1.
    int w = std::max(1, int(std::ceil(shown->width())));
    int h = std::max(1, int(std::ceil(shown->height())));
    auto image = platform::make<platform::BitmapData>(w, h, true, 0);
    platform::Platform::current().drawToBitmap(*image, *shown);
    return image;
}

} // namespace

platform::Point MinigameGrid::cell(unsigned k) const
{
    // The whole part of x is the divisor, so a positive x must be at least 1. With x = 4, place 6
    // lies in column 2, row 1.
    if (sliceRow.x > 0) {
        auto perRow = unsigned(sliceRow.x);
        unsigned column = k % perRow, row = k / perRow;
        return {double(column), double(row)};
    }
    // Here y must be at least 1 for the same reason. With y = 3, place 7 lies in column 2, row 1.
    auto perColumn = unsigned(sliceRow.y);
    unsigned column = k / perColumn, row = k % perColumn;
    return {double(column), double(row)};
}

platform::Point MinigameGrid::corner(unsigned k) const
{
    platform::Point c = cell(k);
    // With slices of 50 by 40, the cell (2, 1) starts at (100, 40).
    return {c.x * sliceSize.x, c.y * sliceSize.y};
}

std::vector<platform::Ref<platform::BitmapData>> MinigameGrid::cut(const platform::Class& picture,
                                                                   unsigned sliceNum) const
{
    platform::Ref<platform::BitmapData> source = whole(picture);
    std::vector<platform::Ref<platform::BitmapData>> pieces;
    pieces.reserve(sliceNum);
    for (unsigned i = 0; i < sliceNum; ++i) {
        auto piece = platform::make<platform::BitmapData>(int(sliceSize.x), int(sliceSize.y), true, 0);
        platform::Point at = corner(i);
        piece->copyPixels(*source, {at.x, at.y, sliceSize.x, sliceSize.y}, {0, 0});
        pieces.push_back(piece);
    }
    return pieces;
}

} // namespace com::quorvane::Ventora
