// The prop rooms: switches, an animated switch, a lever, four-click props, a red button, a
// mailbox and picture hotspots, each clicked as a player would and checked frame by frame.

#include "game/keypad/KeypadFixture.h"

#include "game/rooms/PropContent.h"
#include "game/rooms/PropRoom.h"

#include "engine/Ventora/UseItem.h"
#include "engine/display/Actor.h"

namespace {

using com::quorvane::Ventora::PopupScreen;
using com::quorvane::Ventora::UseItem;
using Runequay::PropContent;

// Clicks props at the point where they are drawn and reads the frames, sounds and popups that
// follow. The constructor makes the clips and queues the sounds for the levels used, so a level
// missing from its list has neither prepared here. A test calls go first, which sets the room and
// the point that click, clickable and frameOf depend on. Time then moves only through click, tap
// and explicit advances, which lets a test look in the middle of an animation or a blink.
struct PropRoomTest : gametest::RoomsFixture {
    PropRoomTest()
    {
        for (unsigned level :
             {6u, 16u, 41u, 52u, 60u, 65u, 67u, 70u, 76u, 119u, 123u, 141u, 166u, 167u, 183u, 188u, 190u}) {
            // The class lookup before making a clip keeps a graphic from being defined twice when
            // it is already registered, for instance by an earlier test or by another level with
            // the same prop.
            const PropContent& p = PropContent::of(level);
            // Five frames, the second with an "anim" clip, clear of the hotspot and the door.
            if (!platform::ClassRegistry::global().find(p.prop))
                gametest::clipGraphic(std::string(p.prop), 5, {100, 600, 120, 120}, 2);
            if (!p.second.empty() && !platform::ClassRegistry::global().find(p.second))
                gametest::clipGraphic(std::string(p.second), 5, {300, 600, 100, 100}, 2);
            for (std::string_view sound : p.sounds)
                if (!sound.empty())
                    com::quorvane::utils::AssetManagerWrapper::enqueue("snds/" + std::string(sound) + ".mp3");
        }
        // Picture popups open inside this frame; a framed popup cannot open while none is set.
        engine->setPopupGraphics(&gametest::graphic("proptest::Frame_GD", [] {
            auto s = platform::make<platform::Sprite>();
            s->addChild(*gametest::boxAt("backing", {0, 0, 1280, 960}, 0x120818));
            s->addChild(*gametest::boxAt("closebtn", {1153, 15, 112, 112}, 0xB03030));
            return platform::Ref<platform::DisplayObject>(*s);
        }));
    }

    // Null until go has run; the helpers that use it do not check.
    Runequay::InteractiveScreenGpu* room = nullptr;

    // Centre of the prop's bounds, taken once on entry. It is kept because the prop may stop being
    // an item later, while taps must still land on the same spot.
    platform::Point at;

    /// Enters the level and notes where its prop shows on the stage.
    void go(unsigned level)
    {
        room = &enter(level);
        platform::Rectangle r = room->getItem(&prop(level))->getBounds(nullptr);
        at = {r.x + r.width / 2, r.y + r.height / 2};
    }
    static const platform::Class& named(std::string_view name) { return platform::ClassRegistry::global().get(name); }
    const platform::Class& prop(unsigned level) const { return named(PropContent::of(level).prop); }
    const platform::Class& second(unsigned level) const { return named(PropContent::of(level).second); }
    /// Taps where the prop is drawn, whether it is still an item or already an actor.
    void click()
    {
        // A click uses up 60 on the clock, 30 after the press and 30 after the release. Tests that
        // measure a blink have to count this in.
        platform.pointerDown(at.x, at.y);
        platform.advance(30);
        platform.pointerUp(at.x, at.y);
        platform.advance(30);
    }
    // False both when the room has no such item and when the item is not a UseItem.
    bool clickable(unsigned level) const { return dynamic_cast<UseItem*>(room->getItem(&prop(level))); }
    // Clip frames count from 1, so 0 can only mean that the room has no such actor.
    int frameOf(const platform::Class& c) const
    {
        auto* actor = room->getActor(&c);
        return actor ? int(actor->currentFrame()) : 0;
    }
    // Counts by sound name and not by room: levels that share a sound share the count, and it is
    // not reset between rooms of one test.
    long sounds(unsigned level, std::size_t i) const { return played(std::string(PropContent::of(level).sounds[i])); }
};

TEST_F(PropRoomTest, SwitchesAndTheLeverWorkOnceAndThenRest)
{
    struct Case {
        unsigned level;
        int propFrame, secondFrame;
    };
    // A second frame of 0 means that there is no second graphic to check. Level 67 is the one with
    // two: its prop ends on frame 2 and its second graphic on frame 3.
    for (const Case& c : {Case{6, 2, 0}, Case{166, 2, 0}, Case{141, 3, 0}, Case{183, 3, 0}, Case{67, 2, 3}}) {
        SCOPED_TRACE(c.level);
        go(c.level);
        ASSERT_TRUE(clickable(c.level));
        // The rooms run in one game, so an earlier one may already have played this sound; only
        // the difference is compared.
        const long before = PropContent::of(c.level).sounds[0].empty() ? 0 : sounds(c.level, 0);
        click();
        platform.advance(500); // any animation has run its course
        // This click must change nothing, neither the frame nor the number of sounds.
        click();
        platform.advance(500);
        EXPECT_FALSE(clickable(c.level));
        EXPECT_EQ(frameOf(prop(c.level)), c.propFrame);
        if (c.secondFrame) {
            EXPECT_EQ(frameOf(second(c.level)), c.secondFrame);
        }
        if (!PropContent::of(c.level).sounds[0].empty()) {
            EXPECT_EQ(sounds(c.level, 0) - before, 1) << "one sound, at the one click that worked";
        }
    }
}

TEST_F(PropRoomTest, WhileAPropAnimatesTheRoomIgnoresTaps)
{
    go(141);
    click();
    // The keypad hotspot, tapped while the clip still runs, opens nothing.
    tap(*room->getItem(&named("Keypadleft_GD")));
    EXPECT_EQ(PopupScreen::popup(), nullptr);
    platform.advance(500);
    EXPECT_EQ(frameOf(prop(141)), 3);
    // The same tap works once the clip has ended, which shows that the first was ignored and did
    // not merely miss the hotspot.
    tap(*room->getItem(&named("Keypadleft_GD")));
    EXPECT_NE(PopupScreen::popup(), nullptr);
}

TEST_F(PropRoomTest, AFourClickPropAdvancesOneStateAClickAndRestsAfterTheFourth)
{
    go(16);
    for (int frame : {2, 3, 4}) {
        click();
        EXPECT_EQ(frameOf(prop(16)), frame);
        EXPECT_TRUE(clickable(16));
    }
    // The fourth click brings frame 5 and ends the prop's life as an item. The fifth lands on the
    // same spot and must do nothing, so each of the four sounds is still counted once.
    click();
    click();
    EXPECT_FALSE(clickable(16));
    EXPECT_EQ(frameOf(prop(16)), 5);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(sounds(16, i), 1) << "click " << i + 1;
}

TEST_F(PropRoomTest, TheRedButtonBlinksAtEachPressAndDoesNothingAfterTheFourth)
{
    go(52);
    // Two graphics change at a press: the button lights on frame 2 and falls back to 1, while the
    // second graphic moves on one frame and stays there.
    for (int frame : {2, 3, 4, 5}) {
        click();
        EXPECT_EQ(frameOf(prop(52)), 2) << "lit";
        EXPECT_EQ(frameOf(second(52)), frame);
        platform.advance(250);
        EXPECT_EQ(frameOf(prop(52)), 1) << "out again";
    }
    click();
    EXPECT_EQ(frameOf(prop(52)), 1) << "no blink any more";
    EXPECT_EQ(frameOf(second(52)), 5);
    // Unlike the four-click prop, the button remains an item after its last press; it just no
    // longer reacts.
    EXPECT_TRUE(clickable(52));
    EXPECT_EQ(sounds(52, 0), 4);
}

TEST_F(PropRoomTest, TwoQuickPressesEachEndTheirOwnBlink)
{
    go(52);
    click();
    platform.advance(100);
    click();
    // With 60 for each click, the second press begins at 160 and this check comes at 310. The
    // button is already out, so the second press does not hold the light on for a full moment of
    // its own.
    platform.advance(90); // the first press's moment ends while the second's runs
    EXPECT_EQ(frameOf(prop(52)), 1);
    platform.advance(200);
    EXPECT_EQ(frameOf(prop(52)), 1);
    // Both presses counted: from frame 1 to 2 and then to 3, although their blinks overlapped.
    EXPECT_EQ(frameOf(second(52)), 3);
}

TEST_F(PropRoomTest, PicturesOpenInTheFrameFromAHotspotAtOnceAndFromAMailboxAfterItOpens)
{
    go(70);
    click();
    EXPECT_EQ(PopupScreen::popup(), nullptr) << "the first click only opens the mailbox";
    EXPECT_EQ(frameOf(prop(70)), 2);
    for (int i = 0; i < 2; ++i) {
        click();
        ASSERT_NE(PopupScreen::popup(), nullptr);
        // Closed between the rounds, so that the next check sees a popup opened by the next click
        // and not the one left over.
        engine->removePopup();
        platform.advance(100);
    }
    // Three clicks but one sound: only the click that opened the mailbox played it.
    EXPECT_EQ(sounds(70, 0), 1);

    go(123);
    click();
    EXPECT_EQ(sounds(70, 0), 2) << "the later mailbox plays the earlier one's sound";

    go(41);
    click();
    EXPECT_NE(PopupScreen::popup(), nullptr);
}

TEST_F(PropRoomTest, PropsLieAboveTheHotspotButOneRoomsSwitchLiesBelowIt)
{
    for (unsigned level : {6u, 119u}) {
        go(level);
        // A higher child index is drawn later and so lies on top. In level 6 the switch has the
        // higher index, in level 119 the hotspot has.
        const int hotspot = room->getChildIndex(*room->getItem(&named("Keypadhit_GD")));
        const int switched = room->getChildIndex(*room->getItem(&prop(level)));
        EXPECT_EQ(switched < hotspot, level == 119) << level;
    }
}

} // namespace
