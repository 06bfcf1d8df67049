/*
 * Checks which asset references a bitmap factory accepts and how it turns them into bitmap data,
 * either through callbacks or by a decode that is finished in a second step. Acceptance and
 * creation are separate: a reference can pass on its extension alone and still fail to decode. A
 * small wrapper runs creation and gathers the name, picture or error in one result, which the
 * tests then inspect. The PNG input is generated at run time by writing a picture to a file and
 * reading its bytes back.
 */
#include "engine/display/CachingBitmapTextureFactory.h"
#include "engine/support/TempAssetDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

using com::quorvane::display::CachingBitmapTextureFactory;
using Reference = CachingBitmapTextureFactory::Reference;

namespace {

platform::Bytes pngBytes(int width, int height)
{
    enginetest::TempAssetDir dir;
    dir.writePng("p.png", width, height);
    // Binary mode matters: a PNG signature contains the bytes 0x0D 0x0A, which text mode would
    // change on some platforms.
    std::ifstream in(dir.path() / "p.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct AcceptCase {
    const char* what;
    Reference reference;
    bool accepted;
};

TEST(CachingBitmapTextureFactoryTest, AcceptsByMimeTypeExtensionDataOrSignature)
{
    auto picture = platform::make<platform::BitmapData>(1, 1);
    // Each accepted row meets one criterion and leaves the others empty, which shows that one is
    // enough. A PNG needs its whole eight-byte signature, so four bytes are refused, while three
    // bytes do for a JPEG and four for a GIF.
    const AcceptCase cases[] = {
        {"mime type", {"a", "image/jpg", "", {}}, true},
        {"extension", {"a", "", "jpeg", {}}, true},
        {"bitmap data", {"a", "", "", picture}, true},
        {"bitmap", {"a", "", "", platform::make<platform::Bitmap>(picture)}, true},
        {"png bytes", {"", "", "", platform::Bytes{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0}}, true},
        {"jpeg bytes", {"", "", "", platform::Bytes{0xFF, 0xD8, 0xFF}}, true},
        {"gif bytes", {"", "", "", platform::Bytes{0x47, 0x49, 0x46, 0x38}}, true},
        {"cut png signature", {"", "", "", platform::Bytes{0x89, 0x50, 0x4E, 0x47}}, false},
        {"other bytes", {"a", "audio/mpeg", "mp3", platform::Bytes{0x49, 0x44, 0x33}}, false},
        {"nothing", {"a", "text/plain", "txt", {}}, false},
    };
    CachingBitmapTextureFactory factory;
    for (const auto& c : cases)
        EXPECT_EQ(factory.canHandle(c.reference), c.accepted) << c.what;
    // This overload takes only an extension and the data, so there is no mime type to decide by.
    EXPECT_TRUE(factory.canHandle("gif", {}));
    EXPECT_TRUE(factory.canHandle("", platform::Bytes{0x47, 0x49, 0x46, 0x38, 0x39}));
    EXPECT_FALSE(factory.canHandle("wav", platform::Bytes{'R', 'I', 'F', 'F'}));
    EXPECT_EQ(factory.type(), "bitmapData");
}

// The optional fields tell a callback that never ran from one that ran with an empty string.
struct Outcome {
    std::optional<std::string> name;
    platform::RefPtr<platform::BitmapData> picture;
    std::optional<std::string> error;
};

// The callbacks refer to the local result, so they may run only before this function returns. A
// helper that holds back its continuation must not call it afterwards.
Outcome create(const Reference& reference, const CachingBitmapTextureFactory::Helper& helper = {})
{
    Outcome o;
    CachingBitmapTextureFactory().create(
        reference, helper,
        [&o](const std::string& name, platform::Ref<platform::BitmapData> b) {
            o.name = name;
            o.picture = b;
        },
        [&o](const std::string& e) { o.error = e; });
    return o;
}

TEST(CachingBitmapTextureFactoryTest, CreatesBitmapDataFromEachKindOfData)
{
    auto picture = platform::make<platform::BitmapData>(3, 2);
    Outcome fromData = create({"bg", "", "", picture});
    EXPECT_EQ(fromData.name, "bg");
    EXPECT_EQ(fromData.picture.get(), &picture.get()) << "bitmap data is used unchanged";

    Outcome fromBitmap = create({"bg", "", "", platform::make<platform::Bitmap>(picture)});
    EXPECT_EQ(fromBitmap.picture.get(), &picture.get());

    Outcome fromBytes = create({"logo", "image/png", "png", pngBytes(5, 4)});
    ASSERT_TRUE(fromBytes.picture);
    EXPECT_EQ(fromBytes.picture->width(), 5);
    EXPECT_EQ(fromBytes.picture->height(), 4);
    EXPECT_FALSE(fromBytes.error);
}

TEST(CachingBitmapTextureFactoryTest, TheResultWaitsForTheHelper)
{
    std::function<void()> held;
    // The helper keeps the continuation without running it. An unset name together with a filled
    // function shows that the factory reached the helper and then waited.
    Outcome o = create({"bg", "", "", platform::make<platform::BitmapData>(1, 1)},
                       [&held](std::function<void()> whenReady) { held = std::move(whenReady); });
    EXPECT_FALSE(o.name);
    ASSERT_TRUE(held);
}

TEST(CachingBitmapTextureFactoryTest, UndecodableBytesAcceptedByExtensionReportTheDecoderError)
{
    // These four bytes match no signature, so the "png" extension alone gets the reference
    // accepted. The failure then arrives through the error callback, not as an exception.
    Reference damaged{"bad", "", "png", platform::Bytes{1, 2, 3, 4}};
    CachingBitmapTextureFactory factory;
    EXPECT_TRUE(factory.canHandle(damaged));
    Outcome o = create(damaged);
    EXPECT_FALSE(o.picture);
    ASSERT_TRUE(o.error);
    EXPECT_FALSE(o.error->empty());
}

TEST(CachingBitmapTextureFactoryTest, DecodeOnAWorkerFinishesAsBitmapData)
{
    auto finish = CachingBitmapTextureFactory().decode(pngBytes(2, 7), "Logo.png");
    // The object is held here because the pointer taken from it below does not own it.
    platform::Ref<platform::Object> made = finish();
    auto* picture = dynamic_cast<platform::BitmapData*>(&made.get());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->height(), 7);
    EXPECT_EQ(picture->source, "Logo.png");
    // Bad bytes throw from decode itself, before there is a finishing step to call.
    EXPECT_THROW((void)CachingBitmapTextureFactory().decode({1, 2, 3}, "x.png"), std::runtime_error);
}

} // namespace
