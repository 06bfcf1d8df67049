#pragma once
// Draws the stage, and objects into pictures, from one flattened list. The stage is drawn only
// when it says that something changed, over whatever the under-layer (the GPU layer) draws first.

#include "platform/display/Stage.h"
#include "platform/render/Flattener.h"
#include "platform/render/PictureCache.h"
#include "platform/render/TextEngine.h"

#include <functional>
#include <memory>

namespace platform {

class Renderer {
public:
    using UnderLayer = std::function<void(Canvas& canvas, double scale)>;
    /// Whether the under-layer paints every pixel of the canvas opaquely.
    using Covers = std::function<bool(const Canvas& canvas, double scale)>;

    /// Without a text engine, text fields are not drawn.
    explicit Renderer(std::shared_ptr<const TextEngine> text = nullptr);

    /// Drawn after the background and before the tree, at every redraw. While `covers` says that
    /// it hides the background, the canvas is not cleared first.
    void setUnderLayer(UnderLayer under, Covers covers = {})
    {
        _under = std::move(under);
        _covers = std::move(covers);
    }
    /// Unmultiplied ARGB beneath everything; opaque black at first.
    void setBackground(uint32_t argb) noexcept { _background = argb; }

    /// Draws the stage at `scale` canvas pixels to a stage unit when it needs a redraw (or when
    /// `force`, as when the under-layer changed), and clears its flag. A Cairo canvas without a
    /// picture cache is given this renderer's. Returns whether it drew.
    bool render(Stage& stage, Canvas& canvas, double scale, bool force = false);
    /// Draws a second stage over what the canvas holds (the system's own layer), and clears its flag.
    void renderOver(Stage& stage, Canvas& canvas, double scale);

    /// Draws `source` and its descendants into `target` through `matrix` and `color`, text
    /// included; the source's own position, scale, visibility, alpha, colour and filters are
    /// left out.
    void draw(BitmapData& target, const DisplayObject& source, const Matrix& matrix = {},
              const ColorTransform& color = {});
    /// Draws a picture into `target` through `matrix` and `color`.
    void draw(BitmapData& target, const BitmapData& source, const Matrix& matrix = {}, const ColorTransform& color = {},
              bool smoothing = false);

    [[nodiscard]] PictureCache& pictures() noexcept { return _pictures; }
    [[nodiscard]] Flattener& flattener() noexcept { return _flattener; }

private:
    Flattener _flattener;
    PictureCache _pictures;
    UnderLayer _under;
    Covers _covers;
    uint32_t _background = 0xFF000000u;
};

} // namespace platform
