#pragma once
// Pixels held for the GPU layer. A texture keeps its own copy, so the picture it was made
// from can be released at once.

#include "platform/core/Object.h"
#include "platform/display/BitmapData.h"

#include <cstdint>

namespace platform {

class GpuTexture : public Object {
public:
    /// The largest side a texture may have; the refusal names it ("the limit of 4096x4096").
    static constexpr int MAX_SIZE = 4096;

    /// Copies the picture; throws std::invalid_argument when it is disposed or too large.
    explicit GpuTexture(const BitmapData& picture);
    /// Takes the picture over without copying.
    explicit GpuTexture(Ref<BitmapData> picture);

    [[nodiscard]] int width() const noexcept { return _bitmap->width(); }
    [[nodiscard]] int height() const noexcept { return _bitmap->height(); }
    [[nodiscard]] const BitmapData& bitmap() const noexcept { return *_bitmap; }

    /// Replaces the pixels with those of a picture of the same size.
    void upload(const BitmapData& picture);
    /// Frees the pixels; the texture draws nothing afterwards.
    void dispose();
    [[nodiscard]] bool disposed() const noexcept { return _bitmap->disposed(); }

    /// Grows with every upload and the disposal, so that drawings know when to redo.
    [[nodiscard]] uint64_t version() const noexcept { return _bitmap->version(); }
    /// Whether every pixel that the rectangle touches lies in the texture and is fully opaque;
    /// looked at again only for another version or rectangle.
    [[nodiscard]] bool opaqueIn(const Rectangle& r) const;

private:
    static void checkSize(const BitmapData& picture);
    Ref<BitmapData> _bitmap;
    mutable uint64_t _opaqueVersion = 0;
    mutable Rectangle _opaqueRect;
    mutable bool _opaque = false;
};

} // namespace platform
