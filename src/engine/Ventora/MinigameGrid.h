#pragma once
// The grid the picture minigames share: where place k lies, and the picture cut into one
// piece per place, each from the picture's area at the same place.

#include "platform/core/Class.h"
#include "platform/core/Ref.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"

#include <vector>

namespace com::quorvane::Ventora {

struct MinigameGrid {
    platform::Point sliceSize;
    /// x > 0: places to a row, filled left to right; otherwise y places to a column, top to bottom.
    platform::Point sliceRow;

    /// Column and row of place k.
    [[nodiscard]] platform::Point cell(unsigned k) const;
    /// The top-left corner of place k, from the grid's own origin.
    [[nodiscard]] platform::Point corner(unsigned k) const;
    /// One transparent bitmap of sliceSize per place, in place order; areas beyond the picture
    /// stay transparent. The picture class makes bitmap data or a display object.
    [[nodiscard]] std::vector<platform::Ref<platform::BitmapData>> cut(const platform::Class& picture,
                                                                       unsigned sliceNum) const;
};

} // namespace com::quorvane::Ventora
