// The doors as drawn: each fills its doorway exactly as the rooms place it, shows no seam or gap
// as a static image, and opens within the doorway to its last frame, where the win stops it.

#include "ArtFixture.h"

#include "engine/display/Actor.h"
#include "platform/display/MovieClip.h"
#include "platform/gpu/GpuTexture.h"

#include <cmath>
#include <vector>

namespace {

using arttest::ArtFixture;
using arttest::inside;
using platform::Rectangle;

// Enters a plain room for a door and measures what the room shows against the figures formOf gives
// for that row. The first two tests walk the whole list of names: one checks the closed door as
// the static image, the other plays the opening to its end. The third uses two doors to check the
// wall keypad beside the doorway and taps it. The room has to be entered before its actor, static
// image or hotspot is fetched, and each pass of a loop enters the next room on the same engine.
const std::vector<std::string_view>& allDoors()
{
    // A name added here needs a level above 0 with that door and no variant, because roomWithDoor
    // throws otherwise.
    static const std::vector<std::string_view> doors{
        "Winlevel_GD",       "Winlevel1_GD",       "Winlevel1a_GD",      "Winlevel2_GD",     "Winlevel2a_GD",
        "Winlevel3_GD",      "Winlevel4_GD",       "Winlevel5_GD",       "Winlevel6_GD",     "Winlevel7_GD",
        "Winlevel16_20_GD",  "Winlevel36_40_GD",   "Winlevel36_40B_GD",  "Winlevel56_60_GD", "Winlevel76_80_GD",
        "Winlevel96_100_GD", "Winlevel116_120_GD", "Winlevel156_160_GD", "Winlevel196_GD"};
    return doors;
}

// Expected measures of one door. The leaf size is for a single leaf and is larger than its share
// of the opening: a plain leaf is 235.95 wide for a doorway of 192, and two leaves of 100.1 make
// 200.2. The backing is not counted in leaves, hence the 1 + form.leaves in the test. The opening
// is in the room's coordinates.
struct Form {
    std::size_t leaves;
    double width, height;
    Rectangle opening;
};

/// What the code and the rooms' doorways expect of a door (art/kit/doors.svg draws the doorways).
Form formOf(const Runequay::LevelRow& row)
{
    // A keypad graphic named for the left goes with a door at the left of the room, so the opening
    // runs from 94 to 286; otherwise it runs from 994 to 1186. All the openings end at the same
    // floor line: 344.9 + 345.1 and 321.3 + 368.7 both give 690.
    const bool left = row.hotspot() == "Keypadleft_GD";
    const double x = left ? 94 : 994;
    if (row.door == "Winlevel56_60_GD")
        return {2, 100.1, 363.2, {x, 344.9, 192, 345.1}};
    if (row.door == "Winlevel36_40_GD" || row.door == "Winlevel36_40B_GD")
        return {2, 100.2, 386.75, {x, 321.3, 192, 368.7}};
    return {1, 235.95, 368.7, {x, 321.3, 192, 368.7}};
}

// The cast is to a reference, so a graphic that is not a container throws instead of handing back
// null.
platform::DisplayObjectContainer& container(platform::DisplayObject& o)
{
    return dynamic_cast<platform::DisplayObjectContainer&>(o);
}

struct DoorArt : ArtFixture {};

TEST_F(DoorArt, EveryDoorFillsItsDoorwayWithoutASeam)
{
    for (std::string_view name : allDoors()) {
        SCOPED_TRACE(std::string(name));
        const Runequay::LevelRow& row = roomWithDoor(name);
        const Form form = formOf(row);
        Runequay::InteractiveScreenGpu& room = enter(row);
        com::quorvane::display::Actor& door = *room.getActor(&platform::ClassRegistry::global().get(name));
        auto& leaves = container(door.raw()->getChildAt(0));
        // This has to stop the test, since the loop below reads children up to index form.leaves.
        // Child 0 is the backing, so the leaves start at 1.
        ASSERT_EQ(leaves.numChildren(), 1 + form.leaves) << "a backing and the leaves";
        for (std::size_t i = 1; i <= form.leaves; ++i) {
            EXPECT_NEAR(leaves.getChildAt(i).width(), form.width, 0.5);
            EXPECT_NEAR(leaves.getChildAt(i).height(), form.height, 0.5);
        }

        ASSERT_NE(room.door(), nullptr);
        const platform::GpuImage& image = *room.door();
        const Rectangle crop = Runequay::InteractiveScreenGpu::doorCrop(*door.graphicsDesignClass(), 1 + form.leaves);
        // The crop is measured in the image's own pixels; adding the image's position turns it
        // into room coordinates, where it can be compared with the opening.
        const Rectangle shown{image.x() + crop.x, image.y() + crop.y, crop.width, crop.height};
        EXPECT_NEAR(shown.x, form.opening.x, 0.5);
        EXPECT_NEAR(shown.y, form.opening.y, 0.5);
        EXPECT_NEAR(shown.right(), form.opening.right(), 0.6);
        EXPECT_NEAR(shown.bottom(), form.opening.bottom(), 0.5);

        // Solid everywhere inside the crop, the middle of a double door too, and nothing outside it.
        const platform::BitmapData& pixels = image.texture().bitmap();
        auto alpha = [&](double x, double y) { return pixels.getPixel32(int(x), int(y)) >> 24; };
        for (double fx : {0.0, 0.25, 0.49, 0.5, 0.51, 0.75, 1.0})
            for (double fy : {0.0, 0.5, 1.0}) {
                // Samples stay just inside the edges: with a crop 192 wide, fx 0 lands 1 pixel in
                // and fx 1 lands 190 in. The values 0.49, 0.5 and 0.51 land at about 93.6, 95.5
                // and 97.4, on both sides of the middle where two leaves meet.
                const double x = crop.x + 1 + fx * (crop.width - 3), y = crop.y + 1 + fy * (crop.height - 3);
                EXPECT_EQ(alpha(x, y), 0xFFu) << "a hole at " << x << "," << y;
            }
        EXPECT_EQ(alpha(crop.x - 2, crop.y + crop.height / 2), 0u);
        // A crop that starts at the top of the texture has no row above it to sample.
        if (crop.y > 2) {
            EXPECT_EQ(alpha(crop.x + crop.width / 2, crop.y - 2), 0u);
        }
        shot(std::string(name) + "-closed");
    }
}

TEST_F(DoorArt, EveryDoorOpensInsideItsDoorwayAndEndsWithItsLastPart)
{
    for (std::string_view name : allDoors()) {
        SCOPED_TRACE(std::string(name));
        const Runequay::LevelRow& row = roomWithDoor(name);
        const Rectangle opening = formOf(row).opening;
        Runequay::InteractiveScreenGpu& room = enter(row);
        com::quorvane::display::Actor& door = *room.getActor(&platform::ClassRegistry::global().get(name));

        // As the win's door step does it.
        room.removeStaticDoorImage();
        room.bumpDepth(door);
        door.setVisible(true);
        bool finished = false;
        platform::MovieClip* anim = nullptr;
        platform::MovieClip* last = nullptr;
        // The callback uses anim and last, which are still null here and are filled in only after
        // playAnim returns. The clock must therefore not advance before both are set.
        door.playAnim(2, [&](std::span<const platform::Value>) {
            finished = true;
            anim->stop();
            last->stop();
        });
        anim = dynamic_cast<platform::MovieClip*>(door.getInner("anim"));
        ASSERT_NE(anim, nullptr);
        auto& first = container(door.raw()->getChildAt(0));
        last = dynamic_cast<platform::MovieClip*>(&first.getChildAt(first.numChildren() - 1));
        ASSERT_NE(last, nullptr) << "the clip that the win stops with the door";
        EXPECT_EQ(last->totalFrames(), anim->totalFrames()) << "so that both stop together";
        EXPECT_TRUE(inside(anim->getBounds(&room), opening, 1)) << arttest::text(anim->getBounds(&room));
        EXPECT_TRUE(inside(first.getChildAt(0).getBounds(&room), opening, 1))
            << "the view stays in the doorway: " << arttest::text(first.getChildAt(0).getBounds(&room));

        platform.advance(600);
        shot(std::string(name) + "-opening");
        // Gives the opening at most 600 + 100 * 17 = 2300 on the clock, so a door that does not
        // finish fails the assertion below instead of looping forever.
        for (int i = 0; i < 100 && !finished; ++i)
            platform.advance(17);
        ASSERT_TRUE(finished);
        EXPECT_EQ(anim->currentFrame(), anim->totalFrames());
        const Rectangle open = anim->getBounds(&room);
        EXPECT_TRUE(inside(open, opening, 1)) << "the leaf swings inside the doorway: " << arttest::text(open);
        // For a doorway of 192 the opened leaf must be narrower than 38.4.
        EXPECT_LT(open.width, opening.width * 0.2) << "and leaves it open";
        shot(std::string(name) + "-open");
    }
}

TEST_F(DoorArt, TheKeypadOnTheWallStandsBesideItsDoorAndOpensTheLetterKeypad)
{
    for (std::string_view name : {"Winlevel_GD", "Winlevel2a_GD"}) {
        const Runequay::LevelRow& row = roomWithDoor(name);
        SCOPED_TRACE(row.room);
        Runequay::InteractiveScreenGpu& room = enter(row);
        const platform::DisplayObject& hotspot =
            *room.getItem(&platform::ClassRegistry::global().get(std::string(row.hotspot())));
        const Rectangle at = hotspot.getBounds(&room);
        const Rectangle doorway = formOf(row).opening;
        EXPECT_GE(at.width, 88);
        EXPECT_GE(at.height, 88);
        EXPECT_GT(at.y, doorway.y);
        EXPECT_LT(at.bottom(), doorway.bottom());
        // The side is read from the row. With the door on the left the keypad must start beyond
        // 286 + 20 = 306; with the door on the right it must end before 994 - 20 = 974.
        if (row.hotspot() == "Keypadleft_GD") {
            EXPECT_GT(at.x, doorway.right() + 20) << "right of the door, clear of its casing";
        } else {
            EXPECT_LT(at.right(), doorway.x - 20) << "left of the door, clear of its casing";
        }
        shot(std::string(row.hotspot()));
        tap(hotspot);
        // The cast yields null both when no popup is up and when it is of another class. The
        // keypad left open here is cleared by enter on the next pass.
        EXPECT_NE(dynamic_cast<Runequay::Keypad*>(com::quorvane::Ventora::PopupScreen::popup()), nullptr);
    }
}

} // namespace
