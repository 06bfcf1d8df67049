/*
 * Cuts a picture into tiles, uploads each as its own texture and places it where it was cut from,
 * so that together they look like the whole. The tiles are kept both as children and in a list,
 * which dispose uses to free the textures.
 */
#include "engine/display/BigImage.h"

#include "platform/display/BitmapData.h"

#include <cmath>

namespace com::quorvane::display {

BigImage::BigImage(const platform::BitmapData& graphics, platform::Point cut)
{
    // Fractions are dropped, so each side of cut must be at least 1.
    int cutX = static_cast<int>(cut.x);
    int cutY = static_cast<int>(cut.y);
    int columns = static_cast<int>(std::ceil(double(graphics.width()) / cutX));
    int rows = static_cast<int>(std::ceil(double(graphics.height()) / cutY));
    _blocks.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The last column and row take what is left: 2500 pixels cut at 1024 give 3 columns,
            // the last 2500 - 2048 = 452 wide.
            int w = column == columns - 1 ? graphics.width() - cutX * column : cutX;
            int h = row == rows - 1 ? graphics.height() - cutY * row : cutY;
            platform::Rectangle area{double(cutX * column), double(cutY * row), double(w), double(h)};
            auto tile = platform::make<platform::BitmapData>(w, h, graphics.transparent(), 0);
            tile->copyPixels(graphics, area, {0, 0});
            auto image = platform::make<platform::GpuImage>(platform::make<platform::GpuTexture>(tile));
            image->setPosition(area.x, area.y);
            addChild(image);
            _blocks.push_back(image);
        }
    }
}

void BigImage::dispose()
{
    // Tiles leave the display before their textures are freed; the list still holds them after
    // removeChildren.
    removeFromParent();
    removeChildren();
    for (const auto& block : _blocks)
        block->texture().dispose();
    _blocks.clear();
}

} // namespace com::quorvane::display
