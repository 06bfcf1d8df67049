#pragma once
// A texture shown on the GPU layer, its top-left corner at the object's origin.

#include "platform/gpu/GpuObject.h"
#include "platform/gpu/GpuTexture.h"

namespace platform {

class GpuImage : public GpuObject {
public:
    explicit GpuImage(Ref<GpuTexture> texture);

    [[nodiscard]] GpuTexture& texture() const noexcept { return *_texture; }
    void setTexture(Ref<GpuTexture> texture);
    /// Whether a scaled image is drawn smoothly (true) or with hard pixel edges.
    [[nodiscard]] bool smoothing() const noexcept { return _smoothing; }
    void setSmoothing(bool on);

    [[nodiscard]] Rectangle bounds() const override;
    [[nodiscard]] bool stale() const override;
    void markDrawn() override;

protected:
    void drawContent(Canvas& canvas, const Matrix& toCanvas, double alpha) override;

private:
    Ref<GpuTexture> _texture;
    uint64_t _drawnVersion;
    bool _smoothing = true;
};

} // namespace platform
