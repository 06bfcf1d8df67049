#pragma once
// The canvas that everything is drawn through: the window's frame, a picture in memory, or
// pixels of its own. Axis-aligned smooth draws at a scale go through the shared picture cache;
// rotated or skewed ones are transformed on the fly.

#include "platform/display/Canvas.h"
#include "platform/render/PictureCache.h"

#include <cstdint>
#include <memory>

namespace platform {

class CairoCanvas : public Canvas {
public:
    /// A canvas with pixels of its own, transparent at first.
    CairoCanvas(int width, int height);
    /// Draws into a caller's premultiplied ARGB32 buffer, which must outlive the canvas.
    CairoCanvas(uint32_t* pixels, int width, int height, int strideBytes);
    /// Draws into a picture; its version grows with every drawing.
    explicit CairoCanvas(BitmapData& target);
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    [[nodiscard]] int width() const override { return _width; }
    [[nodiscard]] int height() const override { return _height; }
    /// `transform` maps the picture's own pixels, so a source rectangle is drawn where it lies in
    /// the picture. Unscaled, unrotated draws land on whole pixels, which keeps them sharp.
    void drawBitmap(const BitmapData& picture, const Matrix& transform, const DrawStyle& style = {}) override;
    /// Replaces the whole pixels that the rectangle touches, as a picture's own fillRect does.
    void fillRect(const Rectangle& r, uint32_t argb) override;
    void clear(uint32_t argb = 0) override;

    /// The cache of scaled copies to use; none means every draw is scaled on the fly.
    void setCache(PictureCache* cache) noexcept { _cache = cache; }
    [[nodiscard]] PictureCache* cache() const noexcept { return _cache; }

    /// The picture drawn into, for canvases that own their pixels or draw into a picture.
    [[nodiscard]] BitmapData* picture() const noexcept { return _picture.get(); }

private:
    struct Surface;

    void drawDirect(const BitmapData& picture, const Rectangle& part, const Matrix& transform, const DrawStyle& style,
                    double alpha, const uint32_t* solid);
    void touched();

    int _width;
    int _height;
    RefPtr<BitmapData> _picture;
    std::unique_ptr<Surface> _surface;
    PictureCache* _cache = nullptr;
};

} // namespace platform
