// The safe rooms played by taps: each safe opened with its code, what the open safe and its prop
// then do, the wheels kept while the room lives, and the keypad that wins whatever the safe.

#include "game/kinds/KindsFixture.h"

#include "game/sidepuzzles/Safe.h"

namespace {

namespace at = kindstest::at;
using kindstest::PopupExtension;
using Runequay::SafeContent;

// Opens safes with the code of their level and follows what the room does next: a spent safe, a
// clue shown at each tap, a prop set moving. The helper expects a closed, unsolved safe and leaves
// the checking of the result to its caller. Other tests stop short of the code, to see what the
// wheels keep, whether a tap reaches the safe, and what the guides show.
struct SafeRoomTest : kindstest::KindsFixture {
    void openTheSafe(unsigned level)
    {
        tapAt(at::SAFE);
        PopupExtension& safe = opened();
        EXPECT_EQ(safe.objectClass().simpleName(), "Pu" + std::string(Runequay::LevelTable::row(level).room) + "Safe");
        EXPECT_EQ(safe.objectClass().base(), &Runequay::Safe::staticClass()) << "so it opens without the frame";
        dial(safe, Runequay::SafeCode::of(level).code);
    }
};

TEST_F(SafeRoomTest, EachSafeOpensWithItsCodeAndThenShowsItsClueForGood)
{
    for (const SafeContent& s : SafeContent::all()) {
        // A safe with a clue goes on taking taps once open, so the checks below would not hold for
        // it; the next test plays that kind.
        if (!s.clue.empty())
            continue;
        SCOPED_TRACE(s.level);
        go(s.level);
        const long solves = played("safe_solve");
        openTheSafe(s.level);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(played("safe_solve") - solves, 1);
        platform.advance(500); // a prop's clip has run its course
        EXPECT_FALSE(clickable(s.safe));
        EXPECT_EQ(frameOf(s.safe), 2) << "open";
        if (!s.prop.empty()) {
            // A prop that Shows rests on frame 2; the other reaction has run on to frame 3 by now.
            EXPECT_EQ(frameOf(s.prop), s.reaction == SafeContent::Prop::Shows ? 2 : 3);
        }
        tapAt(at::SAFE);
        EXPECT_EQ(popup(), nullptr) << "the open safe never opens its popup again";
    }
}

TEST_F(SafeRoomTest, TheOpenSafeOfASafeClueRoomShowsItsPictureAtEveryTap)
{
    for (unsigned level : {55u, 68u}) {
        SCOPED_TRACE(level);
        go(level);
        openTheSafe(level);
        EXPECT_EQ(frameOf(SafeContent::of(level).safe), 2);
        for (int i = 0; i < 2; ++i) {
            tapAt(at::SAFE);
            EXPECT_TRUE(shows(SafeContent::of(level).clue)) << "the clue, not the safe";
            closeOpened();
            EXPECT_EQ(popup(), nullptr);
        }
    }
}

TEST_F(SafeRoomTest, WheelsStayAsLeftWhileTheRoomLivesAndStartAtNoughtInANewVisit)
{
    go(22);
    tapAt(at::SAFE);
    tap(wheel(opened(), 0));
    tap(wheel(opened(), 0));
    tap(wheel(opened(), 1));
    closeOpened();
    tapAt(at::SAFE);
    // Each tap turns a wheel by one from 0: two taps on the first and one on the second read "21".
    EXPECT_EQ(wheel(opened(), 0).text() + wheel(opened(), 1).text(), "21");
    closeOpened();

    go(22);
    tapAt(at::SAFE);
    EXPECT_EQ(wheel(opened(), 0).text() + wheel(opened(), 1).text(), "00");
}

TEST_F(SafeRoomTest, WhileTheOpenedSafeSetsAPropGoingOnlyThoseRoomsIgnoreTaps)
{
    struct Case {
        unsigned level;
        bool waits;
    };
    for (const Case& c : {Case{35, true}, Case{92, true}, Case{128, false}}) {
        SCOPED_TRACE(c.level);
        const char* hotspot = c.level == 35 ? "Keypadleft_GD" : "Keypadhit_GD";
        go(c.level);
        // The clock is not advanced between the opening and the next tap, so the prop is still
        // moving when the keypad is tried.
        openTheSafe(c.level);
        tap(*room->getItem(&kindstest::named(hotspot)));
        EXPECT_EQ(popup() == nullptr, c.waits) << "the keypad, tapped while the prop moves";
        // Left open, this keypad would satisfy the last check without the second tap doing
        // anything.
        if (popup())
            closeOpened();
        platform.advance(500);
        tap(*room->getItem(&kindstest::named(hotspot)));
        EXPECT_NE(popup(), nullptr) << "the keypad once the prop rests";
    }
}

TEST_F(SafeRoomTest, TapsOnTheShutterOfLevel35ReachTheSafeBeneathIt)
{
    go(35);
    // The tap is aimed at a place and not at an item, so whatever lies on top there gets it first.
    tapAt(at::SAFE);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(opened().objectClass().base(), &Runequay::Safe::staticClass());
}

TEST_F(SafeRoomTest, GuidesOpenTheirPictureInTheFrame)
{
    for (const SafeContent& s : SafeContent::all()) {
        if (s.guide.empty())
            continue;
        SCOPED_TRACE(s.level);
        go(s.level);
        tapAt(at::GUIDE);
        EXPECT_TRUE(shows(s.guidePicture()));
        closeOpened();
    }
}

} // namespace
