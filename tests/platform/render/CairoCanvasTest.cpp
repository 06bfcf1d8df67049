/*
 * Tests drawing pictures onto bitmaps and raw pixel buffers through the Cairo canvas. Blend
 * results are checked against worked colours, and placement against a picture whose pixels reveal
 * any shift. A second group attaches a cache of scaled copies and counts the copies made, to show
 * when one is reused, replaced or dropped. The caches are declared before the canvases that point
 * to them, and so outlive them.
 */
#include "platform/render/CairoCanvas.h"

#include "Pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace platform;
using namespace platform::test;

namespace {

/// A picture with something different in every pixel, so that a misplaced or resampled pixel shows.
Ref<BitmapData> pattern(int w, int h)
{
    // Red grows with the column, green with the row, and blue alternates between two levels in
    // squares of three pixels. At the small sizes used here no two pixels are equal.
    auto p = make<BitmapData>(w, h, true, 0u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p->setPixel32(x, y,
                          0xFF000000u | uint32_t(x * 255 / w) << 16 | uint32_t(y * 255 / h) << 8 |
                              ((x / 3 + y / 3) % 2 ? 0xC0u : 0x20u));
    return p;
}

struct BlendCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    DrawStyle style;
    uint32_t picture; // drawn over opaque grey 0x808080
    uint32_t expected;
};

class CanvasBlend : public testing::TestWithParam<BlendCase> {};

TEST_P(CanvasBlend, MixesAsTheStyleSays)
{
    const BlendCase& c = GetParam();
    auto target = make<BitmapData>(8, 8, true, 0xFF808080u);
    auto picture = make<BitmapData>(4, 4, true, c.picture);
    CairoCanvas canvas(target);
    // The 4 by 4 picture covers columns and rows 2 to 5, so (3, 3) lies inside it and (0, 0)
    // outside.
    canvas.drawBitmap(picture, Matrix::translation(2, 2), c.style);
    EXPECT_TRUE(near(target->getPixel32(3, 3), c.expected)) << std::hex << target->getPixel32(3, 3);
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF808080u) << "outside the picture";
}

DrawStyle styled(double alpha, ColorTransform color = {}, BlendMode blend = BlendMode::Normal)
{
    return {alpha, color, blend, true, std::nullopt};
}

// Half-transparent red over grey 128 gives red 255 / 2 + 128 / 2, about 191 or 0xBF, and 64 or
// 0x40 elsewhere. In the multiplier case red is halved to 0x80 and blue is raised by 100 to 0x64.
// Multiply turns 0x80 over 0x80 into 128 * 128 / 255, about 64 or 0x40. Add gives 0x40 + 0x80 =
// 0xC0.
INSTANTIATE_TEST_SUITE_P(
    Styles, CanvasBlend,
    testing::Values(BlendCase{"plain", styled(1), 0xFFFF0000u, 0xFFFF0000u},
                    BlendCase{"half_alpha", styled(0.5), 0xFFFF0000u, 0xFFBF4040u},
                    BlendCase{"translucent_picture", styled(1), 0x80FF0000u, 0xFFBF4040u},
                    BlendCase{"tint_keeps_alpha", styled(1, ColorTransform::tint(0x0000FF)), 0x80FF0000u, 0xFF4040BFu},
                    BlendCase{"tint_and_alpha", styled(0.5, ColorTransform::tint(0x00FF00)), 0xFFFF0000u, 0xFF40BF40u},
                    BlendCase{"general_multipliers", styled(1, {0.5, 1, 1, 1, 0, 0, 100, 0}), 0xFFFF2000u, 0xFF802064u},
                    BlendCase{"alpha_offset", styled(1, {1, 1, 1, 1, 0, 0, 0, -128}), 0xFFFF0000u, 0xFFBF4040u},
                    BlendCase{"add", styled(1, {}, BlendMode::Add), 0xFF400000u, 0xFFC08080u},
                    BlendCase{"multiply", styled(1, {}, BlendMode::Multiply), 0xFF80FF00u, 0xFF408000u},
                    BlendCase{"screen", styled(1, {}, BlendMode::Screen), 0xFF00FF00u, 0xFF80FF80u}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CairoCanvas, SourceRectDrawsOnlyThatPartWhereItLies)
{
    auto picture = pattern(10, 10);
    auto target = make<BitmapData>(20, 20, true, 0u);
    CairoCanvas canvas(target);
    DrawStyle style;
    // The part keeps its place within the picture: its corner (2, 3) moves by (5, 5) to (7, 8),
    // not to (5, 5).
    style.sourceRect = Rectangle{2, 3, 4, 5};
    canvas.drawBitmap(picture, Matrix::translation(5, 5), style);
    EXPECT_EQ(inkBounds(target), (Rectangle{7, 8, 4, 5}));
    EXPECT_EQ(target->getPixel32(7, 8), picture->getPixel32(2, 3));
    EXPECT_EQ(target->getPixel32(10, 12), picture->getPixel32(5, 7));
}

TEST(CairoCanvas, UnscaledDrawsLandOnWholePixelsUnchanged)
{
    auto picture = pattern(6, 6);
    auto target = make<BitmapData>(12, 12, true, 0u);
    CairoCanvas canvas(target);
    // The offset is rounded to (3, 3). Drawing at the fraction would mix neighbouring pixels, and
    // the exact comparison below would fail.
    canvas.drawBitmap(picture, Matrix::translation(3.4, 2.6));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(target->getPixel32(x + 3, y + 3), picture->getPixel32(x, y)) << x << "," << y;
}

TEST(CairoCanvas, MirroredDrawFlipsThePicture)
{
    auto picture = pattern(6, 4);
    auto target = make<BitmapData>(6, 4, true, 0u);
    CairoCanvas canvas(target);
    // Maps x to 6 - x. Without the shift by the picture's width, the mirrored picture would lie
    // left of the target.
    canvas.drawBitmap(picture, {-1, 0, 0, 1, 6, 0});
    EXPECT_EQ(target->getPixel32(0, 1), picture->getPixel32(5, 1));
    EXPECT_EQ(target->getPixel32(5, 3), picture->getPixel32(0, 3));
}

TEST(CairoCanvas, ScaledCopiesFromTheCacheMatchTheDirectPath)
{
    auto picture = pattern(40, 30);
    PictureCache cache;
    // Covers shrinking, enlarging, mirroring and unequal scales. The mirrored copy is 40 * 1.25 =
    // 50 wide, and the shift of 60 puts it at columns 10 to 60.
    for (Matrix m : {Matrix{0.75, 0, 0, 0.75, 4, 2}, Matrix{1.5, 0, 0, 1.5, 1, 3}, Matrix{-1.25, 0, 0, 0.5, 60, 0},
                     Matrix{0.5, 0, 0, 2, 0, 0}}) {
        auto viaCache = make<BitmapData>(80, 70, true, 0u), direct = make<BitmapData>(80, 70, true, 0u);
        CairoCanvas cached(viaCache), plain(direct);
        cached.setCache(&cache);
        cached.drawBitmap(picture, m);
        plain.drawBitmap(picture, m);
        EXPECT_LE(largestDifference(viaCache, direct), 2) << m.a << " x " << m.d;
        // Two empty targets would also match, so something must have been drawn.
        EXPECT_FALSE(inkBounds(viaCache).isEmpty());
    }
    // One copy for each of the four matrices; the plain canvas has no cache attached.
    EXPECT_EQ(cache.copiesMade(), 4u);
}

TEST(CairoCanvas, ACopyIsMadeOncePerPictureVersionAndScale)
{
    auto picture = pattern(20, 20);
    PictureCache cache;
    auto target = make<BitmapData>(40, 40, true, 0u);
    CairoCanvas canvas(target);
    canvas.setCache(&cache);
    Matrix half{0.5, 0, 0, 0.5, 0, 0};
    canvas.drawBitmap(picture, half);
    canvas.drawBitmap(picture, half * Matrix::translation(7, 9));     // moving does not scale again
    canvas.drawBitmap(picture, Matrix{0.5 + 1e-12, 0, 0, 0.5, 3, 3}); // nor does rounding noise
    EXPECT_EQ(cache.copiesMade(), 1u);

    // Changing a pixel gives the picture a new version, so its cached copy no longer applies.
    picture->setPixel32(0, 0, 0xFF00FF00u);
    canvas.drawBitmap(picture, half);
    canvas.drawBitmap(picture, Matrix::scaling(2, 2));
    // One copy from before the change, then one each for the half and double scales of the new
    // version.
    EXPECT_EQ(cache.copiesMade(), 3u);
    EXPECT_EQ(cache.size(), 2u) << "the copy of the old version is dropped";

    canvas.drawBitmap(picture, Matrix::rotation(0.3) * Matrix::scaling(0.5, 0.5));
    EXPECT_EQ(cache.copiesMade(), 3u) << "rotated draws are transformed on the fly";
}

TEST(CairoCanvas, CacheKeepsToItsBudgetAndForgetsDeadPictures)
{
    // Room for exactly two copies of 64 by 64 pixels at four bytes each, which is what a 32 by 32
    // picture doubled needs.
    PictureCache cache(64 * 64 * 4 * 2);
    auto target = make<BitmapData>(64, 64, true, 0u);
    CairoCanvas canvas(target);
    canvas.setCache(&cache);
    auto kept = pattern(32, 32);
    for (int i = 0; i < 5; ++i) {
        // Released at the end of each round, so its copy belongs to a dead picture by the time the
        // next one needs room.
        auto passing = pattern(32, 32);
        canvas.drawBitmap(passing, Matrix::scaling(2, 2));
        canvas.drawBitmap(kept, Matrix::scaling(2, 2));
    }
    EXPECT_LE(cache.byteSize(), std::size_t(64 * 64 * 4 * 2));
    // Five passing pictures make one copy each, and the kept picture makes one in the first round
    // that later rounds reuse.
    EXPECT_EQ(cache.copiesMade(), 6u) << "the picture drawn every time keeps its copy";
}

TEST(CairoCanvas, APictureScaledByATweenKeepsOnlyItsLatestCopies)
{
    PictureCache cache;
    auto target = make<BitmapData>(64, 64, true, 0u);
    CairoCanvas canvas(target);
    canvas.setCache(&cache);
    auto tweened = pattern(32, 32), other = pattern(32, 32);
    // Drawn first, so its copy is the oldest and would be the first to go if the tween's copies
    // pushed out other pictures.
    canvas.drawBitmap(other, Matrix::scaling(0.5, 0.5));
    for (int step = 1; step <= 20; ++step)
        canvas.drawBitmap(tweened, Matrix::scaling(1 - step / 40.0, 1));
    // The twenty scales run from 0.975 down to 0.5. Only the permitted number of copies of the
    // tweened picture remains, plus the one of the other picture.
    EXPECT_EQ(cache.size(), std::size_t(PictureCache::COPIES_OF_ONE) + 1);
    const uint64_t made = cache.copiesMade();
    // 0.5 is the scale of the last step, 1 - 20 / 40, so its copy must still be there.
    canvas.drawBitmap(tweened, Matrix::scaling(0.5, 1));
    canvas.drawBitmap(other, Matrix::scaling(0.5, 0.5));
    EXPECT_EQ(cache.copiesMade(), made) << "the latest scale and another picture's copy are kept";
}

TEST(CairoCanvas, FillsReplacePixelsAndOpaquePicturesStayOpaque)
{
    auto opaque = make<BitmapData>(10, 10, false, 0xFF0000FFu);
    CairoCanvas canvas(opaque);
    // The area runs from 2.5 to 5.5 and so touches pixels 2 to 5, while pixel 6 stays blue. The
    // colour's alpha of zero is ignored because the target is opaque.
    canvas.fillRect({2.5, 2.5, 3, 3}, 0x00FF0000u);
    EXPECT_EQ(opaque->getPixel32(2, 2), 0xFFFF0000u) << "touched pixels are filled whole";
    EXPECT_EQ(opaque->getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(opaque->getPixel32(6, 6), 0xFF0000FFu);
    canvas.clear(0x40FFFFFFu);
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFFFFFFFFu);

    auto clear = make<BitmapData>(4, 4, true, 0xFFFFFFFFu);
    CairoCanvas second(clear);
    uint64_t before = clear->version();
    // Replaces instead of blending: half-transparent red over opaque white would otherwise leave
    // the pixel opaque.
    second.fillRect({0, 0, 2, 4}, 0x80FF0000u);
    EXPECT_TRUE(near(clear->getPixel32(0, 0), 0x80FF0000u));
    EXPECT_GT(clear->version(), before) << "caches of the picture see the change";
}

TEST(CairoCanvas, DrawsIntoACallersBuffer)
{
    std::vector<uint32_t> frame(16 * 8, 0);
    // The last argument is the row length in bytes, 16 pixels of four bytes. The canvas draws
    // straight into the vector, which must stay alive and keep its size meanwhile.
    CairoCanvas canvas(frame.data(), 16, 8, 16 * 4);
    canvas.clear(0xFF000000u);
    canvas.drawBitmap(make<BitmapData>(2, 2, true, 0xFF00FF00u), Matrix::translation(3, 1));
    // Pixel (3, 1) lies one row of 16 plus three in. It can be read while the canvas still exists.
    EXPECT_EQ(frame[1 * 16 + 3], 0xFF00FF00u);
    EXPECT_EQ(frame[0], 0xFF000000u);
}

TEST(CairoCanvas, DisposedPicturesDrawNothing)
{
    auto target = make<BitmapData>(4, 4, true, 0u);
    auto gone = make<BitmapData>(4, 4, true, 0xFFFFFFFFu);
    // The reference is still held, but the pixels are given up; drawing it must neither fail nor
    // leave a mark.
    gone->dispose();
    CairoCanvas canvas(target);
    canvas.drawBitmap(gone, {});
    EXPECT_TRUE(inkBounds(target).isEmpty());
}

} // namespace
