#pragma once
// Pixel operations on pictures that the game asks for beyond copying: recolouring, the seeded
// dissolve and Perlin noise.

#include "platform/display/BitmapData.h"
#include "platform/display/Canvas.h"

#include <cstdint>
#include <vector>

namespace platform {

/// Sends the pixels of `area` through `color`, as the canvas does for a recoloured draw.
void applyColorTransform(BitmapData& picture, const Rectangle& area, const ColorTransform& color);

/// Moves `numPixels` pixels of `source`'s `sourceRect` to the same places under `destPoint` in
/// `target`, in an order fixed by `seed`, and returns the seed that continues the order. Each
/// run of width x height pixels from any seed covers every pixel once. When `source` is
/// `target`, the chosen pixels become `fillColor` instead.
int pixelDissolve(BitmapData& target, const BitmapData& source, const Rectangle& sourceRect, Point destPoint, int seed,
                  int numPixels, uint32_t fillColor = 0);

struct PerlinChannel {
    static constexpr uint8_t Red = 1, Green = 2, Blue = 4, Alpha = 8;
};

struct PerlinOptions {
    double baseX = 1;
    double baseY = 1;
    int octaves = 1;
    int seed = 0;
    /// Whether the noise tiles seamlessly across the picture.
    bool stitch = false;
    /// Fractal noise when true, else turbulence (the absolute value of each octave).
    bool fractal = true;
    uint8_t channels = PerlinChannel::Red | PerlinChannel::Green | PerlinChannel::Blue;
    bool grayScale = false;
    /// Per-octave offsets in pixels; missing octaves are not moved.
    std::vector<Point> offsets;
};

/// Fills the whole picture with Perlin noise. Channels left out are 0, and alpha is opaque
/// unless it is one of the channels.
void perlinNoise(BitmapData& picture, const PerlinOptions& options);

} // namespace platform
