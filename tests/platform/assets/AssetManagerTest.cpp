/*
 * Drives an AssetManager over a scratch folder on a virtual clock and checks what a load stores,
 * what it reports and on which turn. The fixture writes files, queues their paths and starts a
 * load whose callbacks fill a shared Outcome. Nothing arrives until the loop is settled, so checks
 * made before that look at what must not have happened yet. One manager serves all the loads of a
 * test unless the test replaces it, so a later load sees what earlier ones stored. A small factory
 * registered beside the built-in types shows how a decoder is chosen and how its failure is
 * reported.
 */
#include "platform/assets/AssetManager.h"
#include "platform/assets/DataFactory.h"
#include "platform/core/Trace.h"
#include "platform/display/ImageFile.h"

#include "support/WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace platform;
namespace fs = std::filesystem;

namespace {

fs::path fixtures()
{
    // The variable goes first because `__FILE__` is the path the compiler was given, which may be
    // relative to a folder the test does not run in.
    const char* source = std::getenv("RQ_SOURCE_DIR");
    return source ? fs::path(source) / "tests/platform/assets/fixtures" : fs::path(__FILE__).parent_path() / "fixtures";
}

// A mono 16-bit WAV of that many silent frames at 44.1 kHz.
Bytes wav(uint32_t frames) { return testsupport::wavBytes(std::vector<int16_t>(frames), 1, 44100); }

Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// What the callbacks of one load have recorded. Messages and error paths are pushed together, so
// their indexes match at first; load() then sorts the paths alone, and from there on entry i of
// one need not belong to entry i of the other.
struct Outcome {
    int completed = 0;
    std::vector<std::string> errorPaths;
    std::vector<std::string> messages;
    std::vector<double> progress;
};

// Files with that extension, kept in upper case under that type.
class UpperCaseFactory final : public AssetFactory {
public:
    UpperCaseFactory(std::string extension, std::string type) : _extension(std::move(extension)), _type(std::move(type))
    {}
    [[nodiscard]] std::string_view type() const override { return _type; }
    [[nodiscard]] bool canHandle(std::string_view ext, std::span<const uint8_t>) const override
    {
        return ext == _extension;
    }
    // Works in two steps: the bytes are converted here, while the FileData object is made when the
    // returned function is called. The shared pointer keeps the converted bytes alive in between.
    [[nodiscard]] Finish decode(Bytes bytes, const std::string&) const override
    {
        // Throwing is how this factory refuses a file; its text is expected to turn up in the
        // message that the load reports.
        if (bytes.empty())
            throw std::runtime_error("empty text");
        // The `uint8_t` parameter matters: std::toupper takes values from 0 to 255 or EOF, and a
        // plain char above 127 could reach it as a negative number.
        std::transform(bytes.begin(), bytes.end(), bytes.begin(), [](uint8_t c) { return uint8_t(std::toupper(c)); });
        auto kept = std::make_shared<Bytes>(std::move(bytes));
        return [kept] { return Ref<Object>(make<FileData>(*kept)); };
    }

private:
    std::string _extension;
    std::string _type;
};

// The order of the members counts: the loop is built on the clock, and the manager on the loop and
// the folder. The destructor's body runs before the members go, so the folder is removed while the
// manager still exists.
class AssetsTest : public ::testing::Test {
protected:
    VirtualClock clock;
    Loop loop{clock};
    // The random suffix keeps test processes that run side by side out of each other's files. The
    // folder itself appears when write() or writePng() first creates the parents of a file.
    fs::path dir = fs::temp_directory_path() / ("rq-assets-" + std::to_string(std::random_device{}()));
    Ref<AssetManager> assets = make<AssetManager>(loop, dir);

    ~AssetsTest() override { fs::remove_all(dir); }

    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before a load can open it.
    void write(const std::string& relative, const Bytes& bytes)
    {
        fs::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void writePng(const std::string& relative, const BitmapData& picture)
    {
        fs::create_directories((dir / relative).parent_path());
        savePngFile(picture, dir / relative);
    }
    // Starts a load without turning the loop. The callbacks hold the Outcome by shared pointer, so
    // it stays valid whichever goes first, the test's handle or the callbacks. A test that passes
    // an owner may drop it before settling.
    std::shared_ptr<Outcome> start(const std::vector<std::string>& paths, Object* owner = nullptr)
    {
        auto o = std::make_shared<Outcome>();
        for (const auto& p : paths)
            assets->enqueue(p);
        AssetManager::Callbacks c;
        c.onComplete = [o] { ++o->completed; };
        c.onError = [o](const std::string& message, const std::string& path) {
            o->messages.push_back(message);
            o->errorPaths.push_back(path);
        };
        c.onProgress = [o](double share) { o->progress.push_back(share); };
        assets->loadQueue(std::move(c), owner);
        return o;
    }
    // Starts a load and runs it to its end. Sorting the error paths lets tests compare them
    // without relying on the order in which files fail; progress stays in order of arrival.
    std::shared_ptr<Outcome> load(const std::vector<std::string>& paths)
    {
        auto o = start(paths);
        loop.settle();
        std::sort(o->errorPaths.begin(), o->errorPaths.end());
        return o;
    }
};

} // namespace

TEST_F(AssetsTest, LoadsPicturesSoundsAndTextOnALaterTurn)
{
    BitmapData logo(2, 1, true, 0xFF112233);
    // A half transparent pixel beside an opaque one shows that alpha comes through the PNG as well
    // as colour.
    logo.setPixel32(1, 0, 0x80FF0000);
    writePng("Logo.png", logo);
    write("snds/hudhit.wav", wav(4410));
    write("texts/notes.txt", text("hello"));
    fs::create_directories(dir / "bgs");
    fs::copy_file(fixtures() / "red.jpg", dir / "bgs/red.jpg");

    auto o = start({"Logo.png", "snds/hudhit.wav", "texts/notes.txt", "bgs/red.jpg"});
    EXPECT_EQ(o->completed, 0);
    EXPECT_FALSE(assets->bitmapData("Logo")) << "stored on a later turn, not during the call";
    loop.settle();
    EXPECT_EQ(o->completed, 1);
    EXPECT_TRUE(o->errorPaths.empty());

    RefPtr<BitmapData> got = assets->bitmapData("Logo");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width(), 2);
    EXPECT_EQ(got->getPixel32(0, 0), 0xFF112233u);
    EXPECT_EQ(got->getPixel32(1, 0), 0x80FF0000u);
    EXPECT_TRUE(got->transparent());
    EXPECT_EQ(got->source, "Logo.png");

    RefPtr<BitmapData> jpeg = assets->bitmapData("red");
    ASSERT_TRUE(jpeg);
    EXPECT_FALSE(jpeg->transparent());
    // JPEG is lossy, so the colour is held to a range instead of an exact value: full alpha, red
    // of at least 0xF0 and green of at most 0x10.
    uint32_t p = jpeg->getPixel32(0, 0);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_GE((p >> 16) & 255, 0xF0u);
    EXPECT_LE(p & 0xFFFF, 0x1010u);

    ASSERT_TRUE(assets->sound("hudhit"));
    // 4410 frames at 44100 a second last 100 ms.
    EXPECT_NEAR(assets->sound("hudhit")->length(), 100, 1);
    ASSERT_TRUE(assets->data("notes"));
    EXPECT_EQ(assets->data("notes")->text(), "hello");

    EXPECT_FALSE(assets->bitmapData("hudhit")) << "a sound is no picture";
    EXPECT_FALSE(assets->sound("Logo"));
    // Assets are known by file name without folder or extension, so "bgs/red.jpg" is listed as
    // "red".
    EXPECT_EQ(assets->names("bitmapData"), (std::vector<std::string>{"Logo", "red"}));
}

TEST_F(AssetsTest, DamagedAndMissingFilesFailOnTheirOwn)
{
    BitmapData picture(3, 3, true, 0xFF00FF00);
    writePng("good.png", picture);
    writePng("whole.png", picture);
    std::ifstream whole(dir / "whole.png", std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    // Half of the file still opens with the PNG signature, so it looks like a picture and breaks
    // off later.
    bytes.resize(bytes.size() / 2);
    write("damaged.png", bytes);
    write("empty.wav", {});
    // This path climbs out of the scratch folder to a neighbour of it. The fixture's clean-up does
    // not reach there, hence the separate remove further down.
    std::string outside = "../" + dir.filename().string() + "-outside.png";
    write(outside, bytes);
    std::ifstream red(fixtures() / "red.jpg", std::ios::binary);
    Bytes cut((std::istreambuf_iterator<char>(red)), std::istreambuf_iterator<char>());
    cut.resize(40); // into its tables
    write("damaged.jpg", cut);

    auto o = load({"good.png", "damaged.png", "damaged.jpg", "missing.png", "empty.wav", outside});
    EXPECT_EQ(o->completed, 1);
    EXPECT_EQ(o->errorPaths,
              (std::vector<std::string>{outside, "damaged.jpg", "damaged.png", "empty.wav", "missing.png"}));
    // The paths are sorted and the messages are not, so each message is matched against all the
    // paths instead of the one at its own index.
    for (const auto& m : o->messages)
        EXPECT_TRUE(std::any_of(o->errorPaths.begin(), o->errorPaths.end(), [&](const std::string& p) {
            return m.starts_with(p + ": ");
        })) << m;
    // Failed files count towards progress too: six paths give six reports, and the last one is
    // 1.0.
    EXPECT_EQ(o->progress.size(), 6u);
    EXPECT_EQ(o->progress.back(), 1.0);
    EXPECT_TRUE(assets->bitmapData("good"));
    EXPECT_FALSE(assets->bitmapData("damaged"));
    EXPECT_FALSE(assets->sound("empty"));
    fs::remove(dir / outside);

    std::vector<std::string> traced;
    // The sink holds a reference to the local vector, so it is cleared before the ASSERT below,
    // which could leave the test early.
    setTraceSink([&](std::string_view line) { traced.emplace_back(line); });
    assets->enqueue("missing.png");
    assets->loadQueue();
    loop.settle();
    setTraceSink({});
    ASSERT_EQ(traced.size(), 1u) << "without an error handler the failure is traced";
    EXPECT_TRUE(traced[0].starts_with("Error: asset missing.png")) << traced[0];
}

TEST_F(AssetsTest, AFolderLoadsEveryFileBelowIt)
{
    write("snds/barebones/hudhit.wav", wav(441));
    write("snds/barebones/map/map_music.wav", wav(441));
    write("snds/barebones/credits.txt", text("tunes"));
    write("snds/rest/rain.wav", wav(441));
    auto o = load({"snds/barebones"});
    EXPECT_EQ(o->completed, 1);
    EXPECT_EQ(assets->names("sound"), (std::vector<std::string>{"hudhit", "map_music"}));
    EXPECT_EQ(assets->data("credits")->text(), "tunes");
    // One queued folder counts as the three files found below it, not as one step.
    EXPECT_EQ(o->progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(o->progress.begin(), o->progress.end()));

    auto none = load({"snds/nothing-here"});
    // A path that leads nowhere is reported as an error, and its load still completes.
    EXPECT_EQ(none->completed, 1);
    EXPECT_EQ(none->errorPaths, (std::vector<std::string>{"snds/nothing-here"}));
}

TEST_F(AssetsTest, OverlappingLoadsEachCompleteOnTheirOwn)
{
    BitmapData picture(1, 1);
    for (const char* name : {"a1.png", "a2.png", "b.png"})
        writePng(name, picture);
    std::vector<std::string> log;
    // Builds callbacks that check, at the moment of completion, that the load's own pictures are
    // already stored. The expected names are captured by copy because the callback runs long after
    // this lambda has returned.
    auto finish = [&](std::string name, std::vector<std::string> expect) {
        AssetManager::Callbacks c;
        c.onComplete = [&log, this, name, expect] {
            for (const auto& e : expect)
                EXPECT_TRUE(assets->bitmapData(e)) << e << " before " << name << " completed";
            log.push_back(name);
        };
        return c;
    };
    assets->enqueue("a1.png");
    assets->enqueue("a2.png");
    // A load takes what has been queued up to its call: a1 and a2 belong to A, b to B, and the
    // third call finds the queue empty.
    assets->loadQueue(finish("A", {"a1", "a2"}));
    assets->enqueue("b.png");
    assets->loadQueue(finish("B", {"b"}));
    assets->loadQueue(finish("empty", {}));
    EXPECT_TRUE(log.empty()) << "even the empty load completes on a later turn";
    loop.settle();
    // Which load finishes first is left open, so the names are sorted before the comparison.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "empty"}));
}

TEST_F(AssetsTest, RemovingAPictureFreesItsPixels)
{
    writePng("Map-1.png", BitmapData(4, 4));
    writePng("Map-2.png", BitmapData(4, 4));
    load({"Map-1.png", "Map-2.png"});
    RefPtr<BitmapData> held = assets->bitmapData("Map-1");
    ASSERT_TRUE(held);
    EXPECT_TRUE(assets->remove("bitmapData", "Map-1"));
    // Removal disposes of the picture even though the test still holds a reference to it. Passing
    // false as the third argument, as below, leaves the pixels to whoever holds them.
    EXPECT_TRUE(held->disposed());
    EXPECT_EQ(held->byteSize(), 0u);
    EXPECT_FALSE(assets->bitmapData("Map-1"));
    EXPECT_FALSE(assets->remove("bitmapData", "Map-1"));
    // "Map-2" exists, but as a picture; type and name must both match.
    EXPECT_FALSE(assets->remove("sound", "Map-2"));

    RefPtr<BitmapData> kept = assets->bitmapData("Map-2");
    EXPECT_TRUE(assets->remove("bitmapData", "Map-2", false));
    EXPECT_FALSE(kept->disposed());
}

TEST_F(AssetsTest, FactoriesAreAskedByPriorityAndPicturesKnownByTheirBytes)
{
    assets->registerFactory(std::make_shared<UpperCaseFactory>("txt", "upper"), 1);
    assets->registerFactory(std::make_shared<UpperCaseFactory>("png", "tied"), 0);
    write("words.txt", text("door"));
    write("blank.txt", {});
    writePng("picture.dat", BitmapData(2, 2));
    writePng("late.png", BitmapData(2, 2));
    auto o = load({"words.txt", "blank.txt", "picture.dat", "late.png"});
    ASSERT_TRUE(assets->get("upper", "words"));
    EXPECT_EQ(dynamic_cast<FileData&>(*assets->get("upper", "words")).text(), "DOOR");
    EXPECT_FALSE(assets->data("words"));
    // The higher priority factory claims blank.txt and throws. The built-in text type is not tried
    // in its place, so the file ends as an error.
    EXPECT_EQ(o->errorPaths, (std::vector<std::string>{"blank.txt"}));
    EXPECT_NE(o->messages[0].find("empty text"), std::string::npos);
    EXPECT_TRUE(assets->bitmapData("picture")) << "a PNG by its signature, whatever its name";
    EXPECT_TRUE(assets->get("tied", "late")) << "among equal priorities the later factory is asked first";
    EXPECT_FALSE(assets->bitmapData("late"));
}

TEST_F(AssetsTest, CallbacksDieWithTheirOwnerAndLoadsWithTheManager)
{
    writePng("a.png", BitmapData(2, 2));
    RefPtr<Object> owner = make<Object>();
    auto o = start({"a.png"}, owner.get());
    // Drops the last reference before the loop has turned, so the owner is gone by the time the
    // load finishes.
    owner = nullptr;
    loop.settle();
    EXPECT_EQ(o->completed, 0);
    EXPECT_TRUE(assets->bitmapData("a")) << "the asset is kept all the same";

    // Twenty pictures give the load enough work to be still under way when its manager is
    // replaced.
    for (int i = 0; i < 20; ++i)
        writePng("many/" + std::to_string(i) + ".png", BitmapData(64, 64));
    auto gone = start({"many"});
    assets = make<AssetManager>(loop, dir); // the first one dies with its load under way
    loop.settle();
    EXPECT_EQ(gone->completed, 0);
    EXPECT_TRUE(loop.uncaughtErrors().empty());
}
