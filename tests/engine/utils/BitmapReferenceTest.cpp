/*
 * Checks how a picture is turned into a short key and found again from it. The key is the digest
 * of a fixed sample of the pixels; create computes it and registers the picture, so that
 * reconstruct can later lead from a reference back to the same picture object. Tests therefore
 * create first and resolve afterwards, each with a newly built headless platform and trace
 * capture.
 */
#include "engine/utils/BitmapReference.h"
#include "engine/support/HeadlessPlatform.h"
#include "engine/support/TraceCapture.h"
#include "platform/io/AmfReader.h"
#include "platform/io/AmfWriter.h"
#include "platform/io/Md5.h"

#include <gtest/gtest.h>

#include <stdexcept>

using com::quorvane::utils::BitmapReference;
using platform::BitmapData;
using platform::Value;

namespace {

// Fills the whole picture with one colour. At the default 100 by 60 the sample lies fully inside,
// so its bytes are known in advance.
platform::Ref<BitmapData> picture(uint32_t argb, int width = 100, int height = 60)
{
    return platform::make<BitmapData>(width, height, true, argb);
}

Value asValue(const platform::RefPtr<platform::Object>& o) { return Value(o); }

class BitmapReferenceTest : public ::testing::Test {
protected:
    enginetest::HeadlessPlatform run;
    enginetest::TraceCapture traces;
};

} // namespace

TEST_F(BitmapReferenceTest, TheKeyIsTheDigestOfTheSampleInBigEndianArgb)
{
    auto bitmap = picture(0xFF112233, 120, 90);
    platform::Bytes sample;
    // The sample holds 1500 pixels of four bytes, 6000 in all, alpha first. With a solid fill the
    // place of the sample does not matter.
    for (int i = 0; i < 1500; ++i)
        sample.insert(sample.end(), {0xFF, 0x11, 0x22, 0x33});
    EXPECT_EQ(BitmapReference::create(bitmap)->key(), platform::md5Hex(sample));
}

TEST_F(BitmapReferenceTest, OnlyTheSampleRectangleCounts)
{
    // The sample runs from (20, 20) to (69, 49), 50 by 30 pixels. So b differs from a only beyond
    // two opposite corners, while c differs in the last pixel inside.
    auto a = picture(0xFF000000);
    auto b = picture(0xFF000000);
    b->setPixel32(19, 19, 0xFFFFFFFF); // just outside the sample
    b->setPixel32(70, 50, 0xFFFFFFFF);
    auto c = picture(0xFF000000);
    c->setPixel32(69, 49, 0xFFFFFFFF); // its last pixel

    // a has to be registered before b is tried, since the collision message names the newcomer
    // first and the registered picture second.
    std::string keyA = BitmapReference::create(a)->key();
    std::string keyC = BitmapReference::create(c)->key();
    EXPECT_NE(keyA, keyC);
    try {
        (void)BitmapReference::create(b);
        ADD_FAILURE() << "equal samples of two pictures must collide";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(e.what(), "Bitmap hash collision: " + b->toString() + "/" + a->toString() + " " + keyA);
    }
}

TEST_F(BitmapReferenceTest, APictureIsDigestedOnce)
{
    auto bitmap = picture(0xFF336699);
    auto first = BitmapReference::create(bitmap);
    // Black pixels would give another digest, so getting the same reference back shows a lookup by
    // picture.
    bitmap->fillRect(bitmap->rect(), 0xFF000000);
    auto second = BitmapReference::create(bitmap);
    EXPECT_EQ(&first.get(), &second.get()) << "the cached reference, not a new digest of the changed pixels";
}

TEST_F(BitmapReferenceTest, SmallPicturesGiveEqualKeysForEqualPixels)
{
    // A 30 by 30 picture still covers a 10 by 10 corner of the sample, enough to tell a from b.
    // The 10 by 10 picture misses the sample entirely.
    auto a = picture(0xFF00FF00, 30, 30);
    auto b = picture(0xFF0000FF, 30, 30);
    auto tiny = picture(0xFF0000FF, 10, 10);
    EXPECT_NE(BitmapReference::create(a)->key(), BitmapReference::create(b)->key());
    EXPECT_EQ(BitmapReference::create(tiny)->key(), platform::md5Hex(platform::Bytes(6000, 0)))
        << "a sample wholly past the edge reads as transparent black";
}

TEST_F(BitmapReferenceTest, ResolvingFindsTheRegisteredPictureOrNothing)
{
    auto bitmap = picture(0xFF445566);
    EXPECT_FALSE(BitmapReference::reconstruct(asValue(platform::make<BitmapReference>("feed")))) << "no registry yet";
    auto ref = BitmapReference::create(bitmap);
    EXPECT_EQ(BitmapReference::reconstruct(asValue(ref)).get(), &bitmap.get());
    EXPECT_EQ(BitmapReference::reconstruct(asValue(bitmap)).get(), &bitmap.get());
    EXPECT_FALSE(BitmapReference::reconstruct(asValue(platform::make<BitmapReference>("feed"))));
    EXPECT_FALSE(BitmapReference::reconstruct(Value(nullptr)));
    EXPECT_FALSE(BitmapReference::reconstruct(Value("")));
    EXPECT_TRUE(traces.lines.empty());
}

TEST_F(BitmapReferenceTest, PreloadingTracesEachKey)
{
    std::vector<platform::Ref<BitmapData>> bitmaps{picture(0xFF010101), picture(0xFF020202)};
    BitmapReference::preloadBitmapHashes(bitmaps);
    ASSERT_EQ(traces.lines.size(), 3u);
    EXPECT_EQ(traces.lines[0], "BitmapKeys");
    EXPECT_EQ(traces.lines[1], "0 " + bitmaps[0]->toString() + " " + BitmapReference::create(bitmaps[0])->key());
    EXPECT_EQ(traces.lines[2], "1 " + bitmaps[1]->toString() + " " + BitmapReference::create(bitmaps[1])->key());
}

TEST_F(BitmapReferenceTest, AReferenceTravelsThroughTheEncodingAndResolvesAgain)
{
    auto bitmap = picture(0xFF778899);
    auto ref = BitmapReference::create(bitmap);
    platform::Record state;
    state["picture"] = asValue(ref);
    Value back = platform::AmfReader::decode(platform::AmfWriter::encode(Value(state)));
    const Value& decoded = *back.asRecord().find("picture");
    ASSERT_NE(decoded.as<BitmapReference>(), nullptr);
    // Decoding builds a separate reference object; its key alone leads back to the registered
    // picture.
    EXPECT_NE(decoded.as<BitmapReference>(), &ref.get());
    EXPECT_EQ(decoded.as<BitmapReference>()->key(), ref->key());
    EXPECT_EQ(BitmapReference::reconstruct(decoded).get(), &bitmap.get());
}
