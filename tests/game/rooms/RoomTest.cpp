// The level rooms from the table: found by their words, built with one hotspot and a closed
// door, the door drawn as one cropped GPU image, and popups with or without the common frame.

#include "game/keypad/KeypadFixture.h"

#include "game/rooms/LevelRoom.h"

#include "engine/Ventora/PopupExtension.h"
#include "engine/display/Actor.h"
#include "engine/display/CachingBitmapTextureFactory.h"
#include "engine/support/Thrown.h"
#include "platform/gpu/GpuTexture.h"

#include <set>

using gametest::RoomsFixture;
using Runequay::InteractiveScreenGpu;
using Runequay::LevelRow;
using Runequay::LevelTable;

namespace {

// Enters level rooms and checks how they are registered, what they build, how their door is drawn
// and which popups they open. Classes are looked up by their registered names through named, so a
// renamed room, door or keypad shows up here. Safe, Vault and Order are small popups for the test
// of the common frame. The door image belongs to the time a room is shown: it goes when the room
// is left, returns with it, and is not rebuilt once it has been removed for opening.
const platform::Class& named(const std::string& name) { return platform::ClassRegistry::global().get(name); }

// A popup with nothing but a close button. Vault and Order inherit this constructor and with it
// the graphic.
class Safe : public com::quorvane::Ventora::PopupExtension {
    PLATFORM_CLASS()
public:
    Safe()
        : PopupExtension(&gametest::graphic("Safe_GD", [] {
              auto s = platform::make<platform::Sprite>();
              s->addChild(*gametest::boxAt("closebtn", {1180, 20, 80, 80}));
              return platform::Ref<platform::DisplayObject>(*s);
          }))
    {}
};
class Vault : public Safe {
    PLATFORM_CLASS()
};
// In C++ this is a Safe, which gives it the constructor. Its registered parent is PopupExtension,
// though, and apart from the name that parent is all that separates it from Vault, which opens
// without the frame.
class Order : public Safe {
    PLATFORM_CLASS()
};
// The last argument is the parent that derivesFrom sees, and it need not match the C++ base.
PLATFORM_DEFINE_CLASS(Safe, "test::Safe", PopupExtension::staticClass())
PLATFORM_DEFINE_CLASS(Vault, "test::Vault", Safe::staticClass())
// An order puzzle sits on the popup base itself: it takes the frame.
PLATFORM_DEFINE_CLASS(Order, "test::Order", PopupExtension::staticClass())

struct RoomTest : RoomsFixture {
    // The pixel is packed with alpha in the top byte: 0xFFC04040 shifted by 24 leaves 0xFF, which
    // is solid.
    static uint32_t alphaAt(const platform::GpuImage& image, int x, int y)
    {
        return image.texture().bitmap().getPixel32(x, y) >> 24;
    }
    // Masks the alpha away, so 0xFFC04040 gives 0xC04040.
    static uint32_t rgbAt(const platform::GpuImage& image, int x, int y)
    {
        return image.texture().bitmap().getPixel32(x, y) & 0xFFFFFF;
    }
};

TEST_F(RoomTest, EveryLevelRoomIsFoundByItsWordAndOpensOnlyItsOwnKeypad)
{
    std::set<const platform::Class*> keypads;
    for (const LevelRow& row : LevelTable::rows()) {
        // Level 0 is the tutorial, which is not one of the rooms checked here.
        if (row.level == 0)
            continue;
        SCOPED_TRACE(row.room);
        const platform::Class& room = named(Runequay::LevelRooms::roomPackage(row) + "::" + std::string(row.room));
        EXPECT_EQ(room.simpleName(), row.room);
        EXPECT_TRUE(room.derivesFrom(Runequay::LevelRoom::staticClass()));
        // The lookup by name and the lookup by level must end at the same class object, not just
        // at an equal name.
        EXPECT_EQ(&room, &Runequay::LevelRooms::roomClass(row.level));
        const platform::Class& keypad =
            named(Runequay::LevelRooms::popupPackage(row) + "::Pu" + std::string(row.room) + "Keypad");
        EXPECT_TRUE(keypad.derivesFrom(Runequay::Keypad::staticClass()));
        // Insert reports false for a class already in the set, so two rooms sharing a keypad fail
        // at the second one.
        EXPECT_TRUE(keypads.insert(&keypad).second);
    }
    EXPECT_EQ(keypads.size(), 200u);
}

TEST_F(RoomTest, ARoomShowsItsHotspotAndClosedDoorAndMakesThemOnlyOnce)
{
    for (unsigned level : {1u, 13u}) {
        const LevelRow& row = LevelTable::row(level);
        SCOPED_TRACE(row.room);
        InteractiveScreenGpu& room = enter(level);
        ASSERT_NE(room.getItem(&named(std::string(row.hotspot()))), nullptr);
        com::quorvane::display::Actor* door = room.getActor(&named(std::string(row.door)));
        ASSERT_NE(door, nullptr);
        EXPECT_FALSE(door->visible()) << "the door shows as a GPU image";
        ASSERT_NE(room.door(), nullptr);
        // The image exists at once but joins the layer only when time moves on, hence the wait
        // before its parent is checked.
        platform.advance(20);
        EXPECT_NE(room.door()->parent(), nullptr) << "on the layer, even with no background picture below it";
        const std::size_t children = room.numChildren();

        // Goes to a different level in both rounds, from 1 to 2 and from 13 to 1, so that the room
        // really leaves the view.
        enter(level == 1 ? 2 : 1);
        EXPECT_EQ(room.door(), nullptr) << "the image leaves with the room";
        engine->loadScreen(&room.objectClass());
        platform.advance(20);
        // The engine brings back the same room object. Its building code must therefore add
        // nothing a second time, which the child count below confirms.
        EXPECT_EQ(view->shownScreen(), &room);
        EXPECT_NE(room.door(), nullptr) << "and comes back with it";
        EXPECT_EQ(room.numChildren(), children) << "no second hotspot or door";
    }
}

TEST_F(RoomTest, TheDoorImageHoldsOnlyTheLeavesInsideTheCrop)
{
    // Points are pixels within the door texture, not stage positions. Pairs of them pin the edges:
    // in level 1, x 20 is clear and x 50 solid, so the leaf starts between them. Point 50,370 is
    // solid in level 36 and clear in level 56, whose crop ends higher up.
    struct Case {
        unsigned level;
        int width;
        std::vector<std::pair<int, int>> clear, solid;
        uint32_t rightLeaf;
    };
    // Level 1 has a single leaf, 36 the common double door, 56 the double door of its own crop.
    const std::vector<Case> cases{
        {1, 236, {{20, 100}, {100, 369}}, {{50, 100}, {230, 360}}, 0xC04040},
        {36, 201, {{1, 100}, {50, 10}}, {{50, 100}, {50, 370}}, 0x40C040},
        {56, 201, {{1, 100}, {50, 10}, {50, 370}}, {{50, 100}, {150, 300}}, 0x40C040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        InteractiveScreenGpu& room = enter(c.level);
        ASSERT_NE(room.door(), nullptr);
        const platform::GpuImage& image = *room.door();
        EXPECT_EQ(image.texture().width(), c.width);
        // The place on the stage is the same for all three doors, whatever the width of the
        // texture.
        EXPECT_DOUBLE_EQ(image.x(), 500);
        EXPECT_DOUBLE_EQ(image.y(), 200);
        for (auto [x, y] : c.clear)
            EXPECT_EQ(alphaAt(image, x, y), 0u) << x << "," << y;
        for (auto [x, y] : c.solid)
            EXPECT_EQ(alphaAt(image, x, y), 0xFFu) << x << "," << y;
        EXPECT_EQ(rgbAt(image, 50, 100), 0xC04040u);
        // Measured from the right edge: x is 186 in the 236 wide image and 151 in the 201 wide
        // ones. A single leaf has the left colour there too.
        EXPECT_EQ(rgbAt(image, c.width - 50, 200), c.rightLeaf) << "the second leaf, mirrored, on the right";
    }
}

TEST_F(RoomTest, AResizeRebuildsAClosedDoorButNotAnOpeningOne)
{
    InteractiveScreenGpu& room = enter(1);
    const platform::GpuImage* first = room.door();
    com::quorvane::display::GpuLayer::dispatcher().dispatchEvent(platform::Event(std::string(platform::Event::RESIZE)));
    ASSERT_NE(room.door(), nullptr);
    // A different address shows that the resize built a new image and did not keep the old one.
    EXPECT_NE(room.door(), first);

    // An opening door has already lost its still image. Were the resize to build it again, a
    // closed door would stand over the opening one.
    room.removeStaticDoorImage();
    com::quorvane::display::GpuLayer::dispatcher().dispatchEvent(platform::Event(std::string(platform::Event::RESIZE)));
    EXPECT_EQ(room.door(), nullptr);
}

TEST_F(RoomTest, KeypadsAndSafesOpenWithoutTheFrameAndOtherPopupsAskForIt)
{
    InteractiveScreenGpu& room = enter(1);
    // No frame graphic is set here, so a framed popup cannot open.
    room.createPopup(&Vault::staticClass());
    EXPECT_EQ(&com::quorvane::Ventora::PopupScreen::popup()->objectClass(), &Vault::staticClass());
    engine->removePopup();
    // Order asks for the frame, and with none set that request shows up as an error whose text
    // names the missing class.
    EXPECT_NE(enginetest::thrown([&] { room.createPopup(&Order::staticClass()); }).find("popup graphics class"),
              std::string::npos);
    Runequay::Keypad& keypad = openKeypad(room);
    // The failed popup must not block the next one.
    EXPECT_EQ(com::quorvane::Ventora::PopupScreen::popup(), &keypad);
}

TEST_F(RoomTest, TheBackgroundOfTheLevelBeingEnteredIsTheRoomsHiddenBottomChild)
{
    using com::quorvane::utils::AssetManagerWrapper;
    // The width of 64 serves below to recognise this very picture.
    files.writePng("bgs/1_Orange.png", 64, 48);
    AssetManagerWrapper::registerFactory(std::make_shared<com::quorvane::display::CachingBitmapTextureFactory>(), 1);
    AssetManagerWrapper::enqueue("bgs/1_Orange.png");
    // Set by the callback once the queue is done, which takes time on the clock. Without the
    // assertion, a missing background could just mean that loading was not finished.
    bool loaded = false;
    AssetManagerWrapper::loadQueue([&] { loaded = true; });
    platform.advance(50);
    ASSERT_TRUE(loaded);
    // The registry counts the level before it builds the room: entering level 1 it stands at 2.
    platform::Record saved;
    // Saved levels are one higher than those in ENUM, so 3 loads as 2, the count that goes with
    // entering level 1.
    saved["_currentLevel"] = platform::Value(3);
    Runequay::ENUM::loadSavedState(platform::Value(std::move(saved)));
    ASSERT_EQ(Runequay::ENUM::currentLevel(), 2u);

    InteractiveScreenGpu& room = enter(1);
    ASSERT_NE(room.background(), nullptr);
    // Index 0 is the bottom of the display list, so everything else in the room lies above the
    // picture.
    EXPECT_EQ(&room.getChildAt(0), room.background());
    EXPECT_FALSE(room.background()->visible()) << "only the GPU layer shows it";
    EXPECT_EQ(room.background()->bitmapData()->width(), 64);
    EXPECT_EQ(enter(2).background(), nullptr) << "no picture of that name: no background";
}

TEST_F(RoomTest, SolvedAHandsTheRoomAndItsDoorToTheWin)
{
    InteractiveScreenGpu& room = enter(36);
    // Called by its name, so renaming the method breaks this test at run time and not when it is
    // built.
    platform::invokeMethod(room, "solvedA");
    ASSERT_EQ(wins.calls.size(), 1u);
    EXPECT_EQ(wins.calls[0].first, &room.objectClass());
    // The win gets the class of the door graphic, not the cropped image made from it.
    EXPECT_EQ(wins.calls[0].second, &named("Winlevel36_40_GD"));
}

} // namespace
