/*
 * Recolours, dissolves and fills pictures by working directly on their 32-bit pixels, with alpha
 * in the top byte. The pixels are stored premultiplied, so colour arithmetic is done on straight
 * values and the result multiplied again before it is stored; the dissolve copies stored pixels
 * unchanged. A disposed picture makes each operation return at once, and `changed()` follows the
 * last pixel written. Dissolve and noise both depend on their seed, so the order of their steps is
 * part of the result.
 */
#include "platform/render/BitmapOps.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

// Feedback masks of maximal-length Galois shift registers by width in bits: each visits every
// non-zero state once per cycle, which gives the dissolve its order.
constexpr std::array<uint32_t, 29> DISSOLVE_TAPS = {
    0,       0,        0x3,      0x6,      0xC,      0x14,      0x30,      0x60,      0xB8,     0x110,
    0x240,   0x500,    0x829,    0x100D,   0x2015,   0x6000,    0xD008,    0x12000,   0x20400,  0x40023,
    0x90000, 0x140000, 0x300000, 0x420000, 0xE10000, 0x1200000, 0x2000023, 0x4000013, 0x9000000};

// Floors the edges rather than the width: x 1.6 with width 1.5 covers pixels 1 and 2. Rectangles
// that share an edge therefore neither overlap nor leave a gap.
Rectangle wholePixels(const Rectangle& r)
{
    double l = std::floor(r.x), t = std::floor(r.y);
    return {l, t, std::floor(r.right()) - l, std::floor(r.bottom()) - t};
}

// Rounds before clamping: 127.5 gives 128, -3 gives 0 and 300 gives 255.
uint8_t clampChannel(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

/// Gradient noise on a lattice that wraps after `periodX` by `periodY` cells.
class GradientNoise {
public:
    // Shuffles the numbers 0 to 255, then draws 256 unit vectors at random angles. Both use one
    // random sequence, so changing the number or order of draws changes the picture that a seed
    // gives.
    explicit GradientNoise(uint64_t seed)
    {
        Random random(seed);
        for (int i = 0; i < 256; ++i)
            _perm[i] = uint8_t(i);
        for (int i = 255; i > 0; --i)
            std::swap(_perm[i], _perm[random.nextBits() % uint64_t(i + 1)]);
        for (int i = 0; i < 256; ++i) {
            double angle = random.next() * 2 * M_PI;
            _gx[i] = std::cos(angle);
            _gy[i] = std::sin(angle);
        }
    }

    // Blends the contributions of the four lattice corners around the point, first across, then
    // down. Each corner contributes its gradient's dot product with the offset to the point, so
    // the noise is 0 at the lattice points themselves.
    [[nodiscard]] double at(double x, double y, int periodX, int periodY) const
    {
        double fx = std::floor(x), fy = std::floor(y);
        double u = x - fx, v = y - fy;
        int ix = wrap(int64_t(fx), periodX), iy = wrap(int64_t(fy), periodY);
        // The far corners wrap too, which makes the last cell meet the first and lets the noise
        // tile.
        int jx = wrap(ix + 1, periodX), jy = wrap(iy + 1, periodY);
        double n00 = dot(ix, iy, u, v), n10 = dot(jx, iy, u - 1, v);
        double n01 = dot(ix, jy, u, v - 1), n11 = dot(jx, jy, u - 1, v - 1);
        double su = fade(u), sv = fade(v);
        double top = n00 + su * (n10 - n00), bottom = n01 + su * (n11 - n01);
        return (top + sv * (bottom - top)) * M_SQRT2; // scaled to about [-1, 1]
    }

private:
    // C++ keeps the sign in a remainder: for -1 and period 4, -1 + 4 gives 3, the last cell.
    // Offsets can make coordinates negative.
    static int wrap(int64_t i, int period) { return int(((i % period) + period) % period); }
    // Goes from 0 to 1 with no slope at either end, so neighbouring cells join without a visible
    // crease.
    static double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
    [[nodiscard]] double dot(int ix, int iy, double dx, double dy) const
    {
        // Hashes the lattice point to a gradient. The second lookup mixes in the bits above the
        // low eight, so lattices wider than 256 cells do not simply repeat.
        int h = _perm[(_perm[ix & 255] + iy) & 255];
        h = _perm[(h + (ix >> 8) * 31 + (iy >> 8) * 17) & 255];
        return _gx[h] * dx + _gy[h] * dy;
    }
    std::array<uint8_t, 256> _perm{};
    std::array<double, 256> _gx{};
    std::array<double, 256> _gy{};
};

} // namespace

void applyColorTransform(BitmapData& picture, const Rectangle& area, const ColorTransform& c)
{
    if (picture.disposed())
        return;
    // Clipping to the picture is what keeps the unchecked indexing below in bounds.
    Rectangle r = wholePixels(area).intersected(picture.rect());
    uint32_t* px = picture.data();
    for (int y = int(r.y); y < int(r.bottom()); ++y) {
        for (int x = int(r.x); x < int(r.right()); ++x) {
            uint32_t& p = px[std::size_t(y) * picture.width() + x];
            uint32_t u = unmultiply(p);
            // An opaque picture keeps alpha 255 whatever the transform says.
            uint32_t a = picture.transparent() ? clampChannel((u >> 24) * c.alphaMultiplier + c.alphaOffset) : 255;
            uint32_t red = clampChannel(((u >> 16) & 255) * c.redMultiplier + c.redOffset);
            uint32_t green = clampChannel(((u >> 8) & 255) * c.greenMultiplier + c.greenOffset);
            uint32_t blue = clampChannel((u & 255) * c.blueMultiplier + c.blueOffset);
            p = premultiply(a << 24 | red << 16 | green << 8 | blue);
        }
    }
    picture.changed();
}

int pixelDissolve(BitmapData& target, const BitmapData& source, const Rectangle& sourceRect, Point destPoint, int seed,
                  int numPixels, uint32_t fillColor)
{
    if (target.disposed() || source.disposed())
        return seed;
    Rectangle src = wholePixels(sourceRect).intersected(source.rect());
    int w = int(src.width), h = int(src.height);
    uint32_t area = uint32_t(w) * uint32_t(h);
    if (area == 0 || numPixels <= 0)
        return seed;

    // Finds the narrowest register whose cycle covers the area. For 100 pixels, 6 bits give 63
    // states and 7 give 127, so 7 is used. Two is the smallest width with a mask in the table.
    int bits = 2;
    while ((1u << bits) - 1 < area)
        ++bits;
    uint32_t period = (1u << bits) - 1;
    uint32_t state = uint32_t(seed);
    // Zero would step to itself forever, and larger values do not fit the register. With period
    // 127, seed 200 becomes 200 % 127 + 1 = 74; a negative seed counts as a large unsigned number.
    if (state == 0 || state > period)
        state = state % period + 1;

    bool same = &target == &source;
    uint32_t fill = premultiply(target.transparent() ? fillColor : fillColor | 0xFF000000u);
    // Clipping the source shifts the destination equally: a `sourceRect` starting at -3 and a
    // `destPoint.x` of 10 put the first column at 13.
    int dx = int(std::floor(destPoint.x + (src.x - sourceRect.x)));
    int dy = int(std::floor(destPoint.y + (src.y - sourceRect.y)));
    uint32_t* out = target.data();
    const uint32_t* in = source.data();
    for (uint32_t done = 0, wanted = std::min(uint32_t(numPixels), area); done < wanted;) {
        state = (state >> 1) ^ ((state & 1) ? DISSOLVE_TAPS[bits] : 0);
        uint32_t i = state - 1;
        // States 1 to `area` stand for pixels 0 to `area - 1`. Larger ones are stepped over
        // without being counted, so a full cycle meets each pixel once.
        if (i >= area)
            continue;
        ++done;
        int x = int(i % uint32_t(w)), y = int(i / uint32_t(w));
        int tx = dx + x, ty = dy + y;
        // A pixel outside the target still counts as done, so the returned seed does not depend on
        // where the target's edges lie.
        if (tx < 0 || ty < 0 || tx >= target.width() || ty >= target.height())
            continue;
        std::size_t at = std::size_t(ty) * target.width() + tx;
        out[at] = same ? fill : in[std::size_t(src.y + y) * source.width() + std::size_t(src.x) + x];
    }
    target.changed();
    // The last state used. The next call steps before it draws, so it continues with the following
    // pixel.
    return int(state);
}

void perlinNoise(BitmapData& picture, const PerlinOptions& o)
{
    if (picture.disposed())
        return;
    int w = picture.width(), h = picture.height();
    int octaves = std::max(1, o.octaves);

    struct Octave {
        double fx, fy; // lattice cells per pixel
        int px, py;    // lattice period, for stitching
        double amplitude;
        Point offset;
    };
    std::vector<Octave> plan;
    // Without stitching, a base size of zero or less gives frequency 0, so the noise does not vary
    // along that axis.
    double fx = o.baseX > 0 ? 1 / o.baseX : 0, fy = o.baseY > 0 ? 1 / o.baseY : 0, amplitude = 1;
    for (int k = 0; k < octaves; ++k) {
        Octave oct{fx, fy, 1 << 20, 1 << 20, amplitude, k < int(o.offsets.size()) ? o.offsets[k] : Point{}};
        if (o.stitch) {
            // Whole cells across the picture, so that its right edge meets its left.
            oct.px = std::max(1, int(std::lround(w * fx)));
            oct.py = std::max(1, int(std::lround(h * fy)));
            // The frequency is refitted to the rounded cell count: 100 pixels at base 30 make 3.33
            // cells, rounded to 3, hence 0.03 cells per pixel.
            oct.fx = double(oct.px) / w;
            oct.fy = double(oct.py) / h;
        }
        plan.push_back(oct);
        // Base 64 gives cells of 64, 32 and 16 pixels with weights 1, 0.5 and 0.25, before any
        // stitching adjusts the sizes.
        fx *= 2;
        fy *= 2;
        amplitude *= 0.5;
    }

    // One noise per channel; grey uses the red one for all three.
    std::array<GradientNoise, 4> noise = {
        GradientNoise(uint64_t(o.seed) * 4 + 1), GradientNoise(uint64_t(o.seed) * 4 + 2),
        GradientNoise(uint64_t(o.seed) * 4 + 3), GradientNoise(uint64_t(o.seed) * 4 + 4)};
    // Sums the octaves at one pixel. Fractal noise is signed and centred, so a sum of 0 becomes
    // 128; turbulence starts at 0. The weights can add up to more than 1, and clampChannel cuts
    // off what goes past the range.
    auto sample = [&](const GradientNoise& n, int x, int y) {
        double sum = 0;
        for (const Octave& oct : plan) {
            double v = n.at((x + oct.offset.x) * oct.fx, (y + oct.offset.y) * oct.fy, oct.px, oct.py);
            sum += (o.fractal ? v : std::abs(v)) * oct.amplitude;
        }
        return clampChannel((o.fractal ? sum * 0.5 + 0.5 : sum) * 255);
    };

    uint32_t* px = picture.data();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t r = 0, g = 0, b = 0, a = 255;
            // Grey ignores the three colour flags; the alpha flag below still applies.
            if (o.grayScale) {
                r = g = b = sample(noise[0], x, y);
            } else {
                if (o.channels & PerlinChannel::Red)
                    r = sample(noise[0], x, y);
                if (o.channels & PerlinChannel::Green)
                    g = sample(noise[1], x, y);
                if (o.channels & PerlinChannel::Blue)
                    b = sample(noise[2], x, y);
            }
            if ((o.channels & PerlinChannel::Alpha) && picture.transparent())
                a = sample(noise[3], x, y);
            px[std::size_t(y) * w + x] = premultiply(a << 24 | r << 16 | g << 8 | b);
        }
    }
    picture.changed();
}

} // namespace platform
