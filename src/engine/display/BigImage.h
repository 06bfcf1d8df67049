#pragma once
// A picture larger than the largest texture, shown on the GPU layer as a grid of tiles.

#include "platform/geom/Point.h"
#include "platform/gpu/GpuContainer.h"
#include "platform/gpu/GpuImage.h"

#include <vector>

namespace platform {
class BitmapData;
}

namespace com::quorvane::display {

class BigImage : public platform::GpuContainer {
public:
    /// Tiles no wider than `cut.x` nor higher than `cut.y`, row by row from the top.
    BigImage(const platform::BitmapData& graphics, platform::Point cut);

    [[nodiscard]] const std::vector<platform::Ref<platform::GpuImage>>& getBlocks() const noexcept { return _blocks; }
    void dispose();

private:
    std::vector<platform::Ref<platform::GpuImage>> _blocks;
};

} // namespace com::quorvane::display
