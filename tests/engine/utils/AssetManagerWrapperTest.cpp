/*
 * Checks the static asset store with real files in a temporary directory on a headless platform. A
 * test writes files, sets up the store, enqueues relative paths and starts a load; the callbacks
 * arrive while the platform advances, and lookups then go by file name without folder or last
 * extension. The store is reached through static calls, but its contents belong to one platform
 * run, so each test starts with it uninitialised.
 */
#include "engine/utils/AssetManagerWrapper.h"
#include "engine/display/CachingBitmapTextureFactory.h"
#include "engine/support/TempAssetDir.h"
#include "engine/support/TraceCapture.h"
#include "platform/assets/AssetManager.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using com::quorvane::display::CachingBitmapTextureFactory;
using com::quorvane::utils::AssetManagerWrapper;
using enginetest::TempAssetDir;
using enginetest::TraceCapture;

namespace {

class AssetStoreTest : public ::testing::Test {
protected:
    // Declared before the platform, so the directory outlives it and is removed last.
    TempAssetDir files;
    platform::Platform p{platform::testing::fixtureOptions(), platform::Platform::Screen::Headless};

    // Not part of the constructor, because some tests need the store before init or with another
    // directory.
    void initStore()
    {
        AssetManagerWrapper::init(files.path());
        AssetManagerWrapper::registerFactory(std::make_shared<CachingBitmapTextureFactory>(), 1);
    }
    // Returns how often the completion callback ran, so 1 is the normal result even with failed or
    // no files. The callback refers to a local, so it has to arrive during the advance.
    int load()
    {
        int completed = 0;
        AssetManagerWrapper::loadQueue([&completed] { ++completed; });
        p.advance(1);
        return completed;
    }
};

TEST_F(AssetStoreTest, EachPathIsQueuedOncePerRunAndEveryLoadCompletes)
{
    files.writePng("Logo.png", 4, 3);
    initStore();
    // The same path twice in one call gives a single queue entry.
    AssetManagerWrapper::enqueue("Logo.png", "Logo.png");
    EXPECT_EQ(AssetManagerWrapper::queuedPaths(), std::vector<std::string>{"Logo.png"});
    EXPECT_EQ(load(), 1);
    auto logo = AssetManagerWrapper::getBitmapData("Logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->width(), 4);

    AssetManagerWrapper::enqueue("Logo.png");
    // The path stays listed after its load, which is why asking again adds nothing and the later
    // lookup returns the very same bitmap object.
    EXPECT_EQ(AssetManagerWrapper::queuedPaths().size(), 1u);
    EXPECT_EQ(load(), 1) << "a load with nothing queued still completes";
    EXPECT_EQ(AssetManagerWrapper::getBitmapData("Logo").get(), logo.get());
}

TEST_F(AssetStoreTest, FolderFilesAreFoundByFileNameAndKindsStayApart)
{
    files.writeWav("snds/common/hudhit.wav", 100);
    files.writePng("snds/common/cover.gif.png", 2, 2);
    initStore();
    // Only the folder is named; its files become known by their own names at once, before any load
    // has run.
    AssetManagerWrapper::enqueue("snds/common");
    EXPECT_TRUE(AssetManagerWrapper::wasQueued("hudhit"));
    EXPECT_FALSE(AssetManagerWrapper::wasQueued("rain"));
    EXPECT_EQ(load(), 1);
    EXPECT_TRUE(AssetManagerWrapper::getSound("hudhit"));
    EXPECT_FALSE(AssetManagerWrapper::getBitmapData("hudhit")) << "a sound is no bitmap data";
    // Only the last extension is cut off: "cover.gif.png" is found as "cover.gif".
    EXPECT_TRUE(AssetManagerWrapper::getBitmapData("cover.gif"));
    EXPECT_FALSE(AssetManagerWrapper::getSound("cover.gif"));
    EXPECT_TRUE(AssetManagerWrapper::getAsset("sound", "hudhit"));
}

// Covers one valid image, one file whose three bytes are no PNG, and one path with no file behind
// it.
TEST_F(AssetStoreTest, AFailedFileIsReportedAndTheOthersStillLoad)
{
    files.writePng("good.png", 2, 2);
    files.write("bad.png", {1, 2, 3});
    initStore();
    AssetManagerWrapper::enqueue("good.png", "bad.png", "missing.jpg");
    std::vector<std::string> references;
    double lastProgress = 0;
    int completed = 0;
    AssetManagerWrapper::loadQueue([&] { ++completed; },
                                   [&](const std::string&, const std::string& ref) { references.push_back(ref); },
                                   [&](double share) { lastProgress = share; });
    p.advance(1);
    // Sorted because the test does not depend on which failure is reported first.
    std::sort(references.begin(), references.end());
    EXPECT_EQ(references, (std::vector<std::string>{"bad.png", "missing.jpg"}));
    EXPECT_EQ(completed, 1);
    // Progress ends at 1 though two of the three files failed, so failures count as finished work.
    EXPECT_DOUBLE_EQ(lastProgress, 1);
    EXPECT_TRUE(AssetManagerWrapper::getBitmapData("good"));
    EXPECT_FALSE(AssetManagerWrapper::getBitmapData("bad"));
    EXPECT_TRUE(AssetManagerWrapper::wasQueued("bad")) << "a failed file was still asked for";
}

TEST_F(AssetStoreTest, TheDefaultErrorHandlerTracesTwoLinesAndANullCompletionIsAllowed)
{
    initStore();
    AssetManagerWrapper::enqueue("missing.png");
    // Starts after the enqueue, so it holds only lines traced from the load onwards.
    TraceCapture traced;
    AssetManagerWrapper::loadQueue(nullptr);
    p.advance(1);
    ASSERT_EQ(traced.count("AssetManagerWrapper.loadQueueError ERROR"), 1);
    auto at = std::find(traced.lines.begin(), traced.lines.end(), "AssetManagerWrapper.loadQueueError ERROR");
    // Guards the at[1] below, which reads the trace line directly after the heading.
    ASSERT_NE(at + 1, traced.lines.end());
    EXPECT_NE(at[1].find(" missing.png missing "), std::string::npos) << at[1];
}

// Both loads are started before the platform advances, so they overlap. Only the number of
// completions is checked, not which came first.
TEST_F(AssetStoreTest, ALaterLoadIsNotHeldUpByARunningOne)
{
    files.writeWav("a.wav", 50);
    files.writePng("b.png", 1, 1);
    initStore();
    std::vector<std::string> order;
    AssetManagerWrapper::enqueue("a.wav");
    AssetManagerWrapper::loadQueue([&] { order.push_back("first"); });
    AssetManagerWrapper::enqueue("b.png");
    AssetManagerWrapper::loadQueue([&] { order.push_back("second"); });
    p.advance(1);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_TRUE(AssetManagerWrapper::getSound("a"));
    EXPECT_TRUE(AssetManagerWrapper::getBitmapData("b"));
}

TEST_F(AssetStoreTest, InitTwiceKeepsTheFirstDirectory)
{
    initStore();
    TempAssetDir other;
    // The second directory is ignored, even with the extra argument set to true.
    AssetManagerWrapper::init(other.path(), true);
    EXPECT_EQ(AssetManagerWrapper::baseDirectory(), files.path());
}

TEST_F(AssetStoreTest, WithoutADirectoryTheApplicationDirectoryIsUsed)
{
    AssetManagerWrapper::init();
    EXPECT_EQ(AssetManagerWrapper::baseDirectory(), p.assets().root());
}

TEST_F(AssetStoreTest, RemovingAnAssetForgetsOnlyItsPathSoItCanLoadAgain)
{
    files.writePng("bgs/room1.png", 2, 2);
    files.writePng("bgs/room2.png", 2, 2);
    initStore();
    AssetManagerWrapper::enqueue("bgs/room1.png", "bgs/room2.png");
    load();
    // Removing an unknown name is harmless and leaves both paths listed.
    AssetManagerWrapper::removeBitmapData("nothing");
    EXPECT_EQ(AssetManagerWrapper::queuedPaths().size(), 2u);

    // This reference keeps the bitmap object alive past its removal, so its disposed state can
    // still be read.
    platform::Ref<platform::BitmapData> first = *AssetManagerWrapper::getBitmapData("room1");
    AssetManagerWrapper::removeBitmapData("room1");
    // Removal by the short name "room1" also drops the full path "bgs/room1.png"; without that,
    // the enqueue below would be taken as a repeat and load nothing.
    EXPECT_EQ(AssetManagerWrapper::queuedPaths(), std::vector<std::string>{"bgs/room2.png"});
    EXPECT_FALSE(AssetManagerWrapper::getBitmapData("room1"));
    EXPECT_TRUE(first->disposed()) << "removal disposes by default";

    AssetManagerWrapper::enqueue("bgs/room1.png");
    load();
    EXPECT_TRUE(AssetManagerWrapper::getBitmapData("room1"));
}

// Deliberately skips initStore: queries answer with null or false, whereas calls that would change
// the store throw std::logic_error.
TEST_F(AssetStoreTest, LookupsGiveNullAndTheRestThrowBeforeInit)
{
    EXPECT_FALSE(AssetManagerWrapper::getAsset("sound", "x"));
    EXPECT_FALSE(AssetManagerWrapper::getBitmapData("x"));
    EXPECT_FALSE(AssetManagerWrapper::wasQueued("x"));
    EXPECT_THROW(AssetManagerWrapper::enqueue("a.png"), std::logic_error);
    EXPECT_THROW(AssetManagerWrapper::loadQueue(nullptr), std::logic_error);
    EXPECT_THROW(AssetManagerWrapper::removeAsset("sound", "x"), std::logic_error);
    EXPECT_THROW(AssetManagerWrapper::registerFactory(std::make_shared<CachingBitmapTextureFactory>()),
                 std::logic_error);
}

// A plain TEST without the fixture, since it needs two platforms one after the other. The inner
// block ends the first run with a path still queued, and the directory outlives both runs.
TEST(AssetStoreRunTest, EachRunStartsWithAnEmptyStore)
{
    TempAssetDir files;
    {
        platform::Platform p{platform::testing::fixtureOptions(), platform::Platform::Screen::Headless};
        AssetManagerWrapper::init(files.path());
        AssetManagerWrapper::enqueue("a.png");
    }
    platform::Platform p{platform::testing::fixtureOptions(), platform::Platform::Screen::Headless};
    EXPECT_FALSE(AssetManagerWrapper::initialized());
    AssetManagerWrapper::init(files.path());
    EXPECT_TRUE(AssetManagerWrapper::queuedPaths().empty());
}

} // namespace
