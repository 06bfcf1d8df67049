#pragma once
// A picture in memory: 32-bit pixels, premultiplied internally so that Cairo can draw
// with it, read and written as unmultiplied ARGB as the scripts expect.

#include "platform/core/Object.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class BitmapData : public Object {
public:
    /// A picture of that size filled with `fillArgb` (unmultiplied ARGB).
    BitmapData(int width, int height, bool transparent = true, uint32_t fillArgb = 0xFFFFFFFF);
    /// Adopts premultiplied ARGB32 pixels in native byte order, `width` pixels to a row.
    BitmapData(int width, int height, std::vector<uint32_t> premultiplied, bool transparent = true);

    [[nodiscard]] int width() const noexcept { return _width; }
    [[nodiscard]] int height() const noexcept { return _height; }
    [[nodiscard]] bool transparent() const noexcept { return _transparent; }
    [[nodiscard]] Rectangle rect() const { return {0, 0, double(_width), double(_height)}; }

    /// Unmultiplied ARGB; 0 outside the picture.
    [[nodiscard]] uint32_t getPixel32(int x, int y) const;
    /// Writes unmultiplied ARGB; writes outside the picture are ignored.
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rectangle& r, uint32_t argb);
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point destPoint);
    /// Unmultiplied ARGB of a rectangle, row by row.
    [[nodiscard]] std::vector<uint32_t> getPixels(const Rectangle& r) const;

    /// Premultiplied pixels for drawing; call `changed` after writing through it.
    [[nodiscard]] uint32_t* data() noexcept { return _pixels.data(); }
    [[nodiscard]] const uint32_t* data() const noexcept { return _pixels.data(); }
    [[nodiscard]] int stride() const noexcept { return _width * 4; }
    void changed() noexcept { ++_version; }
    /// Grows at every change, so that caches of scaled copies know when to redo them.
    [[nodiscard]] uint64_t version() const noexcept { return _version; }

    /// A picture of its own with the same pixels.
    [[nodiscard]] Ref<BitmapData> clone() const;

    /// Frees the pixels; the picture is empty afterwards.
    void dispose();
    [[nodiscard]] bool disposed() const noexcept { return _disposed; }

    /// Bytes held, for the memory figures.
    [[nodiscard]] std::size_t byteSize() const noexcept { return _pixels.size() * 4; }

    /// A name for traces ("Mainbg.jpg"), set by whoever decoded it.
    std::string source;

private:
    int _width;
    int _height;
    bool _transparent;
    bool _disposed = false;
    uint64_t _version = 0;
    std::vector<uint32_t> _pixels;
};

/// Unmultiplied ARGB to premultiplied, and back.
uint32_t premultiply(uint32_t argb) noexcept;
uint32_t unmultiply(uint32_t premultiplied) noexcept;

} // namespace platform
