/*
 * Builds a small application directory on disk, points a GraphicLibrary at it and checks what
 * comes out: registered classes, display objects, decoded pictures and error messages. Most tests
 * run the same path: AppDir writes the index, the tree and a PNG, the library reads the index in
 * its constructor, and create() turns one class name into a tree of parts. Parts are then reached
 * by name or by child index. AppDir has to be constructed before the library and outlive it, since
 * the tree and the pictures may be read as late as create(). Later tests cover decoding ahead on a
 * loop and the reduction of pictures to the window's detail.
 */
#include "Support.h"

#include "platform/display/Bitmap.h"
#include "platform/display/GraphicLibrary.h"
#include "platform/display/ImageFile.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

using namespace platform;
using namespace platform::test;
namespace fs = std::filesystem;

namespace {

// Resolved from this source file's own path, so the source tree must still be where the compiler
// saw it when the tests run.
fs::path fixture(const char* name) { return fs::path(__FILE__).parent_path() / "fixtures" / name; }

// Replaces a file that already exists, which the damage cases below rely on. The stream is a
// temporary, so the text is flushed and the file closed before the function returns and a library
// can read it.
void write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// An application directory holding the room fixture and its one picture (80 x 60 pixels).
struct AppDir {
    // The process id keeps test programs that run side by side apart. Within one process the path
    // is the same for each AppDir, so two must not be alive at once: the second constructor would
    // wipe the first one's files.
    fs::path root = fs::temp_directory_path() / ("graphics-test-" + std::to_string(::getpid()));

    AppDir()
    {
        // Leftovers of an aborted run under the same process id have to go first, because
        // copy_file refuses to overwrite an existing file.
        fs::remove_all(root);
        // Makes graphics and graphics/room in one call; copy_file creates no directories itself.
        fs::create_directories(root / "graphics/room");
        fs::copy_file(fixture("room.json"), root / "graphics/room.json");
        // Both classes live in the one tree file. The clip flag decides the native base: false
        // gives a Sprite, true a MovieClip.
        write(root / "graphics/index.json", R"({"Room_GD": {"file": "graphics/room.json", "clip": false},
                                                 "Lamp_GD": {"file": "graphics/room.json", "clip": true}})");
        // Half-transparent red, so that reading the pixel back also shows that alpha survives the
        // PNG.
        BitmapData picture(80, 60, true, 0x80FF0000);
        savePngFile(picture, root / "graphics/room/1.png");
    }
    ~AppDir() { fs::remove_all(root); }
};

// Fails by exception, so a wrong fixture ends the test with a message and not with a null
// dereference: runtime_error for a missing name, std::bad_cast for a part of another type. The
// reference owns nothing; the container has to keep the child for as long as it is used.
template <class T> T& part(DisplayObjectContainer& c, std::string_view name)
{
    DisplayObject* found = c.getChildByName(name);
    if (!found)
        throw std::runtime_error("no part " + std::string(name));
    return dynamic_cast<T&>(*found);
}

} // namespace

// Constructing the library is enough to fill the registry; no graphic has been created when the
// classes are looked up.
TEST(GraphicLibrary, RegistersAClassPerGraphicWithItsBase)
{
    AppDir app;
    ClassRegistry registry;
    GraphicLibrary library(app.root, registry);
    // The index names Room_GD first, so the expected order is by name and not by place in the
    // file.
    EXPECT_EQ(library.classNames(), (std::vector<std::string>{"Lamp_GD", "Room_GD"}));

    const Class& room = registry.get("Room_GD");
    const Class& lamp = registry.get("Lamp_GD");
    EXPECT_EQ(room.base(), &Sprite::staticClass());
    EXPECT_EQ(lamp.base(), &MovieClip::staticClass());
    // Native classes are found by name in the same registry as the graphics.
    EXPECT_EQ(registry.find("MovieClip"), &MovieClip::staticClass());

    Ref<Object> made = lamp.construct();
    // Compared by address: the instance reports the graphic's own class, not the MovieClip class
    // that supplies its behaviour.
    EXPECT_EQ(&made->objectClass(), &lamp);
    auto* clip = dynamic_cast<MovieClip*>(made.operator->());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->totalFrames(), 2);
    // The "on" frame hides the glow but does not remove it. Had it been removed, part() would
    // throw before visible() was asked.
    clip->gotoAndStop("on");
    EXPECT_FALSE(part<DisplayObject>(*clip, "glow").visible());
}

TEST(GraphicLibrary, BuildsEveryKindOfPart)
{
    AppDir app;
    ClassRegistry registry;
    GraphicLibrary library(app.root, registry);
    auto room = library.create("Room_GD");
    auto& sprite = dynamic_cast<Sprite&>(room.get());

    // The picture is fetched by index, as the lowest child, and the parts below by name.
    auto& picture = dynamic_cast<Bitmap&>(sprite.getChildAt(0));
    EXPECT_EQ(picture.bitmapData()->width(), 80);
    EXPECT_EQ(picture.getBounds(&sprite), (Rectangle{10, 20, 40, 30})); // at half its pixel size
    EXPECT_EQ(picture.bitmapData()->getPixel32(0, 0), 0x80FF0000u);

    auto& title = part<TextField>(sprite, "title");
    EXPECT_EQ(title.text(), "Parlour");
    EXPECT_EQ(title.textFormat().font, "Vollkorn");
    EXPECT_EQ(title.textFormat().bold, true);
    EXPECT_EQ(title.textFormat().size, 24.0);
    EXPECT_EQ(title.textColor(), 0xAA0000u);
    EXPECT_EQ(title.autoSize(), TextFieldAutoSize::Left);
    // The expected width comes from the field's own measurement, so the check holds whatever text
    // engine is installed: text width plus one gutter on the left and one on the right.
    EXPECT_DOUBLE_EQ(title.width(), title.textWidth() + 2 * TextField::GUTTER);
    EXPECT_EQ(title.x(), 5);

    auto& button = part<SimpleButton>(sprite, "closebtn");
    EXPECT_NE(button.upState(), nullptr);
    EXPECT_NE(button.overState(), nullptr);
    // A state that the art leaves out stays null; it is not filled in from another state.
    EXPECT_EQ(button.downState(), nullptr);
    EXPECT_EQ(button.currentStateObject(), button.upState());

    auto& door = part<MovieClip>(sprite, "door");
    EXPECT_EQ(door.currentLabel(), "closed");

    // A picture is decoded once however many instances show it.
    auto again = library.create("Room_GD");
    // Compares the identity of the pixel data, not its content. The first room is still alive here
    // and keeps its picture in use.
    EXPECT_EQ(dynamic_cast<Bitmap&>(dynamic_cast<Sprite&>(again.get()).getChildAt(0)).bitmapData(),
              picture.bitmapData());
}

// Checks pointer targets on baked art: a part with a clear fill, a button with a separate hit
// state, and a plain picture that counts for the sprite holding it.
TEST(GraphicLibrary, BakedPartsTakeTapsAsTheArtDrawsThem)
{
    AppDir app;
    ClassRegistry registry;
    GraphicLibrary library(app.root, registry);
    StageRig rig;
    auto room = library.create("Room_GD");
    // The shift separates stage from room coordinates. The points below are written as 100 plus
    // the room's x, while y is the same in both.
    room->setX(100);
    rig.stage->addChild(room);
    auto& sprite = dynamic_cast<Sprite&>(room.get());
    auto log = make<EventLog>();
    log->listen(part<Sprite>(sprite, "hotspot"), {MouseEvent::CLICK});
    log->listen(part<SimpleButton>(sprite, "closebtn"), {MouseEvent::CLICK});

    rig.tap({100 + 25, 60 + 20});  // the clear hit rectangle
    rig.tap({100 + 150 + 25, 25}); // in the button's hit state, beyond its picture
    // Stage (112, 45) is (12, 45) in the room, inside the picture's box of x 10 to 50 and y 20 to
    // 50. Neither logged part lies there, so this tap adds no line to the log.
    rig.tap({100 + 12, 45});       // the room's own picture
    EXPECT_EQ(log->take(), (Lines{"hotspot:click", "closebtn:click"}));
    // The bitmap itself is not a target; the sprite around it is.
    EXPECT_EQ(&rig.stage->targetAt(112, 45), &sprite);
}

// A frame sets the placement of its parts until code places one itself; from then on the frames
// leave that part alone.
TEST(GraphicLibrary, FramesPlaceTheirPartsUnlessCodeMovedThem)
{
    AppDir app;
    ClassRegistry registry;
    GraphicLibrary library(app.root, registry);
    auto room = library.create("Room_GD");
    auto& door = part<MovieClip>(dynamic_cast<Sprite&>(room.get()), "door");
    // Kept as a plain pointer to show that a frame change reuses the instance. Replacing it would
    // lose whatever code had attached to the part.
    DisplayObject* leaf = &part<DisplayObject>(door, "leaf");

    door.gotoAndStop("open");
    EXPECT_EQ(&part<DisplayObject>(door, "leaf"), leaf);
    EXPECT_EQ(leaf->scaleX(), 0.5);
    EXPECT_EQ(leaf->alpha(), 0.5);
    auto& light = part<Bitmap>(door, "light");
    // The 80 x 60 picture stands here at a quarter of its pixel size: 20 x 15.
    EXPECT_EQ(light.getBounds(&door), (Rectangle{20, 0, 20, 15}));

    door.gotoAndStop("closed");
    // The light belongs to the open frame, so going back takes it off the list. The reference
    // taken above should not be used after this step.
    EXPECT_EQ(door.getChildByName("light"), nullptr);
    EXPECT_EQ(leaf->scaleX(), 1);
    // Moving y alone releases the whole placement. On the next visit to "open" the scale stays 1,
    // although that frame asked for 0.5 earlier.
    leaf->setY(7);
    door.gotoAndStop("open");
    EXPECT_EQ(leaf->scaleX(), 1);
    EXPECT_EQ(leaf->y(), 7);
}

TEST(GraphicLibrary, InstancesAndPicturesDieWithTheirLastReference)
{
    AppDir app;
    // Taken after AppDir is built and before any registry or library exists, so the difference is
    // what the block below leaves behind.
    std::size_t before = Object::liveCount();
    {
        ClassRegistry registry;
        GraphicLibrary library(app.root, registry);
        StageRig rig;
        auto room = library.create("Room_GD");
        rig.stage->addChild(room);
        // Playing, stepping frames and tapping give playback and pointer dispatch the chance to
        // hold on to an object. The inner scope then destroys room, rig, library and registry in
        // that order, before the count is compared.
        part<MovieClip>(dynamic_cast<Sprite&>(room.get()), "door").play();
        rig.frames(3);
        rig.tap(*room);
    }
    EXPECT_EQ(Object::liveCount(), before);
}

// Each row damages one file in a fresh directory and expects an exception whose message contains
// that file's relative path.
TEST(GraphicLibrary, ADamagedOrMissingFileIsNamed)
{
    // The damage function receives the application root. With atCreate false the constructor
    // itself has to throw; with true the library may load and the error may wait for create().
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        const char* file;
        bool atCreate;
    };
    const std::vector<Case> cases{
        {"no index", [](const fs::path& r) { fs::remove(r / "graphics/index.json"); }, "graphics/index.json", false},
        {"index not JSON", [](const fs::path& r) { write(r / "graphics/index.json", "{\"Room_GD\": "); },
         "graphics/index.json", false},
        {"index entry without its kind",
         [](const fs::path& r) { write(r / "graphics/index.json", R"({"Room_GD": "graphics/room.json"})"); },
         "graphics/index.json", false},
        {"no tree", [](const fs::path& r) { fs::remove(r / "graphics/room.json"); }, "graphics/room.json", true},
        {"tree cut short", [](const fs::path& r) { fs::resize_file(r / "graphics/room.json", 300); },
         "graphics/room.json", true},
        {"class missing from its tree",
         [](const fs::path& r) {
             // The index keeps only Room_GD, so the renamed class is the single one the library is
             // asked about.
             write(r / "graphics/index.json", R"({"Room_GD": {"file": "graphics/room.json", "clip": false}})");
             std::ifstream in(r / "graphics/room.json");
             std::string text((std::istreambuf_iterator<char>(in)), {});
             // Nine is the length of the name with its two quotes. If the text were not found,
             // replace() would get npos and throw out_of_range, so a changed fixture breaks the
             // test loudly.
             text.replace(text.find("\"Room_GD\""), 9, "\"Gone_GD\"");
             write(r / "graphics/room.json", text);
         },
         "graphics/room.json", true},
        {"no picture", [](const fs::path& r) { fs::remove(r / "graphics/room/1.png"); }, "graphics/room/1.png", true},
        {"picture not a picture", [](const fs::path& r) { write(r / "graphics/room/1.png", "not a png"); },
         "graphics/room/1.png", true},
        {"unknown node type",
         [](const fs::path& r) {
             std::ifstream in(r / "graphics/room.json");
             std::string text((std::istreambuf_iterator<char>(in)), {});
             // The fourteen characters include the space after the colon, so the match depends on
             // how the fixture is spaced. Only the first such node is changed; the JSON stays well
             // formed and the type alone is wrong.
             text.replace(text.find("\"type\": \"part\""), 14, "\"type\": \"blob\"");
             write(r / "graphics/room.json", text);
         },
         "graphics/room.json", true},
    };
    for (const Case& c : cases) {
        // Destroyed at the end of each round, which frees the shared path for the next case.
        AppDir app;
        c.damage(app.root);
        ClassRegistry registry;
        // Stays empty if nothing throws, and then the search below finds no file name and the case
        // fails as well.
        std::string message;
        try {
            GraphicLibrary library(app.root, registry);
            EXPECT_TRUE(c.atCreate) << c.name << ": the library loaded";
            (void)library.create("Room_GD");
        } catch (const std::exception& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.file), std::string::npos) << c.name << ": " << message;
    }
}

// Prefetching decodes on a worker and delivers through the loop; the library then keeps the result
// until a create() asks for it.
TEST(GraphicLibrary, PrefetchedPicturesAreDecodedAheadAndHeldUntilTheirInstanceComes)
{
    AppDir app;
    ClassRegistry registry;
    GraphicLibrary library(app.root, registry);
    VirtualClock clock;
    Loop loop(clock);
    library.prefetch({"Room_GD", "No_GD"}, loop); // an unknown class is passed over
    // Has to come before the file is removed: it lets the loop finish the outstanding decoding.
    loop.settle();
    // Gone from the disk: the instance can only have its picture from the worker's decoding.
    fs::remove(app.root / "graphics/room/1.png");
    auto room = library.create("Room_GD");
    auto second = library.create("Room_GD");
    const Bitmap* leaf = nullptr;
    const Bitmap* other = nullptr;
    // Pairs each room with the pointer to fill in. The inner loop stops at the first Bitmap child,
    // so both rooms yield the same part.
    for (auto [made, found] : {std::pair{&room, &leaf}, std::pair{&second, &other}}) {
        auto& sprite = dynamic_cast<Sprite&>(made->get());
        for (std::size_t i = 0; i < sprite.numChildren() && !*found; ++i)
            *found = dynamic_cast<const Bitmap*>(&sprite.getChildAt(i));
    }
    ASSERT_TRUE(leaf && other);
    EXPECT_EQ(leaf->bitmapData(), other->bitmapData()) << "decoded once for both";
}

// In a smaller window pictures keep fewer pixels, while their place and size in the art stay
// unchanged.
TEST(GraphicLibrary, PicturesAreKeptAtTheDetailTheWindowShows)
{
    struct Case {
        int width, height;
        int pixels; // the leaf's width in pixels
    };
    // 1280 x 960 and 1280 x 720 expect the same detail, so extra height at an equal width brings
    // no more pixels. Halving rounds up: three columns become two.
    for (const Case& c : {Case{1920, 1080, 3}, Case{1280, 960, 2}, Case{1280, 720, 2}}) {
        AppDir app;
        // Three baked pixels by two: a full block of four and an odd last column of two.
        BitmapData baked(3, 2, true, 0);
        // The left 2 x 2 block holds opaque red, opaque blue and two clear pixels. Alpha averages
        // to 510 / 4, or 0x80. Red and blue, weighted by alpha, come to 255 / 2, also 0x80; a
        // plain average over four pixels would darken them to 0x40.
        baked.setPixel32(0, 0, 0xFFFF0000);
        baked.setPixel32(1, 1, 0xFF0000FF);
        baked.setPixel32(2, 0, 0xFF00FF00);
        baked.setPixel32(2, 1, 0x8000FF00);
        // Replaces the 80 x 60 picture. The bounds expected below are still 40 x 30, so they come
        // from the tree and not from the PNG's size.
        savePngFile(baked, app.root / "graphics/room/1.png");
        ClassRegistry registry;
        GraphicLibrary library(app.root, registry);
        VirtualClock clock;
        Loop loop(clock);
        // Set before the prefetch, so that the decoding it starts is meant for this window.
        library.setWindowSize(c.width, c.height);
        library.prefetch({"Room_GD"}, loop);
        loop.settle();
        auto room = library.create("Room_GD");
        auto& picture = dynamic_cast<Bitmap&>(dynamic_cast<Sprite&>(room.get()).getChildAt(0));
        const BitmapData& kept = *picture.bitmapData();
        EXPECT_EQ(kept.width(), c.pixels) << c.width;
        EXPECT_EQ(picture.getBounds(&room.get()), (Rectangle{10, 20, 40, 30})) << c.width << ": where the art put it";
        if (c.pixels == 2) {
            EXPECT_EQ(kept.height(), 1);
            // Averaged with their coverage: half of the block is clear.
            EXPECT_EQ(kept.getPixel32(0, 0), 0x80800080u);
            // The odd column averages two pixels, not four: alpha (255 + 128) / 2 rounds to 0xC0,
            // and green stays full. Counting the absent neighbours as clear would halve the alpha.
            EXPECT_EQ(kept.getPixel32(1, 0), 0xC000FF00u);
        }
    }
}

// The first room is built for the large window, but its door fetches the light only after the
// change, so pixels of the new detail land in a clip made under the old one. The bounds must not
// show it.
TEST(GraphicLibrary, AClipMadeBeforeTheWindowChangedKeepsItsPartsWhereTheArtPutThem)
{
    AppDir app;
    ClassRegistry registry;
    GraphicLibrary library(app.root, registry);
    library.setWindowSize(1920, 1080);
    auto before = library.create("Room_GD");
    library.setWindowSize(1280, 720);
    auto after = library.create("Room_GD");
    for (auto* room : {&before, &after}) {
        auto& door = part<MovieClip>(dynamic_cast<Sprite&>(room->get()), "door");
        door.gotoAndStop("open"); // brings in a picture
        EXPECT_EQ(part<Bitmap>(door, "light").getBounds(&door), (Rectangle{20, 0, 20, 15}));
    }
    auto& picture = dynamic_cast<Bitmap&>(dynamic_cast<Sprite&>(after.get()).getChildAt(0));
    // The room made after the change holds the 80-pixel picture at half its width.
    EXPECT_EQ(picture.bitmapData()->width(), 40);
}
