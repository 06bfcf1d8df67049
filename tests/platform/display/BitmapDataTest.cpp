/*
 * Checks that pixel reads, writes, fills and copies keep to the picture's edges and to its alpha
 * rules. Colours are 32-bit values with alpha in the top byte. A picture made without transparency
 * ignores the alpha it is given and reads back as fully opaque.
 */
#include "platform/display/BitmapData.h"

#include <gtest/gtest.h>

using namespace platform;

// Pixels are kept premultiplied for drawing but read and written unmultiplied, as scripts expect.
TEST(BitmapData, PixelsReadBackUnmultipliedAndWritesOutsideAreIgnored)
{
    auto picture = make<BitmapData>(4, 3, true, 0);
    // Alpha itself must come back exactly. The colour may drift more as alpha falls: by about 2 at
    // 0x80 and 4 at 0x40. At 0 the limit is 255, since the colour is lost.
    for (uint32_t argb : {0xFFFF8000u, 0x80FF0000u, 0x40123456u, 0x00000000u, 0x01FFFFFFu}) {
        picture->setPixel32(1, 1, argb);
        uint32_t back = picture->getPixel32(1, 1);
        EXPECT_EQ(back >> 24, argb >> 24) << std::hex << argb;
        for (int shift : {0, 8, 16}) // rounding through premultiplication loses at most 255/alpha
            EXPECT_NEAR(double((back >> shift) & 255), double((argb >> shift) & 255), 255.0 / std::max(1u, argb >> 24))
                << std::hex << argb;
    }
    // The version must stay the same when a write misses the picture, so that nothing takes it for
    // a change.
    uint64_t version = picture->version();
    for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}})
        picture->setPixel32(x, y, 0xFFFFFFFF);
    EXPECT_EQ(picture->version(), version);
    EXPECT_EQ(picture->getPixel32(4, 0), 0u);

    auto opaque = make<BitmapData>(2, 2, false, 0x00336699);
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF336699u);
    opaque->setPixel32(1, 1, 0x00112233);
    EXPECT_EQ(opaque->getPixel32(1, 1), 0xFF112233u);
}

TEST(BitmapData, FillAndCopyClipToThePicture)
{
    auto target = make<BitmapData>(4, 4, true, 0);
    // The rectangle covers -2 up to but not including 2 on each axis, so just the pixels at 0 and
    // 1 are filled.
    target->fillRect({-2, -2, 4, 4}, 0xFF00FF00);
    EXPECT_EQ(target->getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(target->getPixel32(2, 2), 0u);

    auto source = make<BitmapData>(2, 2, true, 0xFFFF0000);
    // Of the 2 by 2 source, only the top left pixel lands inside; the rest is cut off rather than
    // moved in.
    target->copyPixels(*source, source->rect(), {3, 3});
    EXPECT_EQ(target->getPixel32(3, 3), 0xFFFF0000u);
    EXPECT_EQ(target->getPixel32(2, 3), 0u);
    EXPECT_THROW(make<BitmapData>(0, 5), std::invalid_argument);
}
