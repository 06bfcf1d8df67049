#pragma once
// Moves each pixel of an object by an amount read from a map picture: a channel value of 128
// keeps it in place, 0 and 255 move it by half the scale either way.

#include "platform/core/Object.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/gpu/GpuTexture.h"

#include <array>
#include <cstdint>

namespace platform {

enum class ColorChannel : uint8_t { Red = 16, Green = 8, Blue = 0, Alpha = 24 };

class DisplacementMapFilter : public Object {
public:
    /// Grows (or, negative, shrinks) the filtered object's area on each side, in its own units.
    struct Margins {
        double top = 0, right = 0, bottom = 0, left = 0;
        bool operator==(const Margins&) const = default;
    };

    DisplacementMapFilter(Ref<GpuTexture> map, ColorChannel componentX, ColorChannel componentY, double scaleX,
                          double scaleY);

    [[nodiscard]] const GpuTexture& map() const noexcept { return *_map; }
    void setMap(Ref<GpuTexture> map);
    [[nodiscard]] ColorChannel componentX() const noexcept { return _componentX; }
    [[nodiscard]] ColorChannel componentY() const noexcept { return _componentY; }
    [[nodiscard]] double scaleX() const noexcept { return _scaleX; }
    [[nodiscard]] double scaleY() const noexcept { return _scaleY; }

    /// Whether the map tiles the plane; otherwise nothing moves outside it.
    [[nodiscard]] bool repeat() const noexcept { return _repeat; }
    void setRepeat(bool on);
    [[nodiscard]] const Margins& margins() const noexcept { return _margins; }
    void setMargins(const Margins& m);
    /// Where the map's top-left corner lies in the object's space; moving it runs a wave.
    [[nodiscard]] Point mapOffset() const noexcept { return _offset; }
    void setMapOffset(Point offset);

    /// The area the filtered object covers, given its own bounds.
    [[nodiscard]] Rectangle area(const Rectangle& bounds) const;
    /// How far a pixel may move on either axis, in whole pixels.
    [[nodiscard]] int reach() const;
    /// Fills `out`, whose top-left pixel lies at `origin` in the object's space, with pixels
    /// fetched from `content`, the object unfiltered with its top-left pixel at `contentOrigin`.
    void apply(const BitmapData& content, const Point& contentOrigin, BitmapData& out, const Point& origin) const;

    /// Grows with each change of the filter or its map.
    [[nodiscard]] uint64_t version() const noexcept { return (_version << 32) + _map->version(); }

private:
    void changed();

    Ref<GpuTexture> _map;
    ColorChannel _componentX;
    ColorChannel _componentY;
    double _scaleX;
    double _scaleY;
    bool _repeat = false;
    Margins _margins;
    Point _offset;
    uint64_t _version = 0;
};

} // namespace platform
