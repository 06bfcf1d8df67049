// The side-puzzle rooms played by taps: order puzzles, picture puzzles, the wires and the mazes,
// what each solved puzzle changes in its room, and the keypad that wins whatever the puzzle.

#include "game/kinds/KindsFixture.h"

#include "platform/display/MovieClip.h"

namespace {

namespace at = kindstest::at;
using kindstest::PopupExtension;
using Runequay::OrderContent;
using Runequay::PuzzleContent;

// Opens each kind of side puzzle by a tap, solves it through its own pieces and then reads the
// room: the frame of the spot, whether it still takes taps, and the traced sounds. Popups are told
// apart by class names built from the level's room, and by casts where the pieces differ. Several
// checks hold on to a popup after it has closed, relying on the room to keep it. The last test
// leaves the side content alone and wins by the keypad.
struct PuzzleRoomTest : kindstest::KindsFixture {
    /// Clicks each button on to its frame and gives the number of clicks.
    long solveOrder(PopupExtension& order, const OrderContent& o)
    {
        long clicks = 0;
        for (unsigned i = 0; i < o.buttons(); ++i) {
            // The cast to a reference throws if the child is not a movie clip, so a wrong name or
            // type fails here and not later.
            auto& button = dynamic_cast<platform::MovieClip&>(*order.getInner("btn" + std::to_string(i)));
            // A button is taken to stand on frame 1, so the digit 3 costs two clicks and the digit
            // 1 none. This holds only for a popup not yet touched.
            for (unsigned frame = 1; frame < unsigned(o.frames[i] - '0'); ++frame, ++clicks)
                tap(button);
        }
        return clicks;
    }
    // The room's name from the level table goes between "Pu" and the kind, so a popup belonging to
    // another room fails the comparison.
    [[nodiscard]] static std::string popupName(unsigned level, const char* kind)
    {
        return "Pu" + std::string(Runequay::LevelTable::row(level).room) + kind;
    }
};

TEST_F(PuzzleRoomTest, ASolvedOrderPuzzleOpensItsCabinetOrRaisesItsCurtain)
{
    for (const OrderContent& o : OrderContent::all()) {
        SCOPED_TRACE(o.level);
        const PuzzleContent& c = PuzzleContent::of(o.level);
        go(o.level);
        traces.lines.clear();
        tapAt(at::SAFE);
        EXPECT_EQ(opened().objectClass().simpleName(), popupName(o.level, "Order"));
        const long clicks = solveOrder(opened(), o);
        EXPECT_EQ(popup(), nullptr) << "closed on the winning click";
        EXPECT_EQ(played(std::string(o.sound)), clicks);
        // Without a curtain the spot itself turns to its solved frame. With one, the spot leaves
        // the room and the curtain moves to frame 2, then rests on 3 once the clock has run.
        if (c.curtain.empty()) {
            EXPECT_EQ(frameOf(c.spot), 2);
            EXPECT_EQ(played("level6_Mushroomswitch"), 1);
        } else {
            EXPECT_EQ(room->getItem(&kindstest::named(c.spot)), nullptr) << "the dials are gone";
            EXPECT_EQ(frameOf(c.curtain), 2);
            EXPECT_EQ(played("curtain_f2"), 1);
            tap(*room->getItem(&kindstest::named("Keypadhit_GD")));
            EXPECT_EQ(popup(), nullptr) << "the room waits while the curtain rises";
            platform.advance(500);
            EXPECT_EQ(frameOf(c.curtain), 3);
        }
        // Checked for both outcomes, so clickable must also answer false for a spot that is no
        // longer in the room.
        EXPECT_FALSE(clickable(c.spot));
        tapAt(at::SAFE);
        EXPECT_EQ(popup(), nullptr) << "the puzzle cannot be opened again";
    }
}

TEST_F(PuzzleRoomTest, APictureLaidRightClosesItsPuzzleAndHangsInTheRoom)
{
    struct Case {
        unsigned level;
        platform::Rectangle spot;
    };
    for (const Case& c : {Case{85, at::SAFE}, Case{116, at::SAFE}, Case{112, at::PUZZLE}}) {
        SCOPED_TRACE(c.level);
        const Runequay::PictureContent& p = Runequay::PictureContent::of(c.level);
        // The picture of level 112 belongs to a printer room, so its spot is named in that content
        // and not in the puzzle content.
        const std::string_view spot =
            c.level == 112 ? Runequay::PrinterContent::of(112).puzzle : PuzzleContent::of(c.level).spot;
        go(c.level);
        tapAt(c.spot);
        PopupExtension& puzzle = opened();
        EXPECT_EQ(puzzle.objectClass().simpleName(), popupName(c.level, "Puzzle"));
        platform.advance(1);
        platform::DisplayObject* hint = hintButton(puzzle);
        EXPECT_NE(hint, nullptr);

        // Half-way, closed and opened again: nothing is shuffled anew.
        std::vector<platform::Point> places;
        // Swapped pieces are compared by place after a pair of taps, turned ones by their turn
        // after a single tap. A popup of neither type throws at the reference cast.
        if (auto* swaps = dynamic_cast<Runequay::SwapPopup*>(&puzzle)) {
            ASSERT_EQ(swaps->parts().size(), p.pieces);
            tap(swaps->parts()[0].get());
            tap(swaps->parts()[1].get());
            for (const auto& piece : swaps->parts())
                places.push_back({piece->x(), piece->y()});
        } else {
            auto& turns = dynamic_cast<Runequay::RotationPopup&>(puzzle);
            ASSERT_EQ(turns.parts().size(), p.pieces);
            tap(turns.parts()[0].get());
            // The turn is stored in the x of the point, which is why only x is compared after the
            // reopening.
            for (const auto& piece : turns.parts())
                places.push_back({double(piece->turn()), piece->x()});
        }
        closeOpened();
        tapAt(c.spot);
        // The same object must come back: the noted places, the hint pointer and the reference
        // used for solving all belong to it.
        ASSERT_EQ(&opened(), &puzzle);
        platform.advance(1);
        EXPECT_EQ(hintButton(puzzle), hint) << "one hint button";
        std::size_t i = 0;
        if (auto* swaps = dynamic_cast<Runequay::SwapPopup*>(&puzzle))
            for (const auto& piece : swaps->parts()) {
                EXPECT_EQ(piece->x(), places[i].x);
                // The index moves on only here, after both coordinates of the piece were compared
                // with the same entry.
                EXPECT_EQ(piece->y(), places[i++].y);
            }
        else
            for (const auto& piece : dynamic_cast<Runequay::RotationPopup&>(puzzle).parts())
                EXPECT_EQ(double(piece->turn()), places[i++].x);

        // The traces are not cleared between these rooms, so the win is measured as a difference.
        const long wins = played("safe_solve");
        solvePicture(puzzle);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(played("safe_solve") - wins, 1);
        EXPECT_EQ(frameOf(spot), 2);
        EXPECT_FALSE(clickable(spot));
    }
}

TEST_F(PuzzleRoomTest, TheWiresAreSolvedOnlyWithEveryPairJoinedAndThenTheirPanelRests)
{
    const Runequay::WiresContent& w = Runequay::WiresContent::of(113);
    const PuzzleContent& c = PuzzleContent::of(113);
    go(113);
    tapAt(at::GUIDE);
    EXPECT_TRUE(shows(Runequay::guidePictureOf(c.guide)));
    closeOpened();
    tapAt(at::SAFE);
    auto& wires = dynamic_cast<Runequay::WiresPopup&>(opened());
    EXPECT_EQ(wires.objectClass().simpleName(), popupName(113, "Puzzle"));
    ASSERT_EQ(wires.parts().size(), 16u);
    // The qualified call reads the position kept by DisplayObject itself, whatever the part's own
    // class makes of x and y.
    EXPECT_DOUBLE_EQ(wires.parts()[5]->DisplayObject::x(), 551.05);
    EXPECT_DOUBLE_EQ(wires.parts()[5]->DisplayObject::y(), 400.15);
    solveWires(wires, w);
    EXPECT_EQ(popup(), nullptr) << "closed at once";
    // The popup is already closed here; its lamps can be read because the object outlives the
    // closing.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(dynamic_cast<platform::MovieClip&>(*wires.getInner("sol" + std::to_string(j))).currentFrame(), 2);
    EXPECT_GE(played("plug"), 1);
    // Equal counts alone would also pass at nought, hence the check before it that a plug sounded
    // at all.
    EXPECT_EQ(played("plug"), played("unplug"));
    EXPECT_EQ(played("level6_Mushroomswitch"), 1);
    EXPECT_EQ(frameOf(c.spot), 2);
    EXPECT_FALSE(clickable(c.spot));
}

TEST_F(PuzzleRoomTest, AMazeOpensAsOftenAsThePlayerLikesAndChangesNothing)
{
    for (unsigned level : {138u, 175u}) {
        SCOPED_TRACE(level);
        go(level);
        for (int i = 0; i < 3; ++i) {
            tapAt(at::SAFE);
            ASSERT_NE(popup(), nullptr);
            EXPECT_EQ(opened().objectClass().simpleName(), popupName(level, "Maze"));
            closeOpened();
            EXPECT_EQ(popup(), nullptr);
        }
        // The spot must still be in the room after three openings, unlike the dials of a curtain
        // room.
        EXPECT_NE(room->getItem(&kindstest::named(PuzzleContent::of(level).spot)), nullptr);
    }
}

TEST_F(PuzzleRoomTest, TheKeypadWinsEveryKindOfRoomWithItsSideContentUntouched)
{
    for (unsigned level : {22u, 55u, 90u, 94u, 85u, 95u, 113u, 116u, 117u, 138u}) {
        SCOPED_TRACE(level);
        const Runequay::LevelRow& row = Runequay::LevelTable::row(level);
        go(level);
        // The list of wins is shared by the whole loop, so it is emptied to make the count of one
        // mean this level.
        wins.calls.clear();
        // The temporary string lives to the end of the full expression, so the pointer from c_str
        // stays valid while the keypad is opened and typed on.
        type(openKeypad(*room, std::string(row.hotspot()).c_str()), row.word);
        platform.advance(1000); // the typed word shows green a moment
        // An assertion and not an expectation, because the next line indexes the first call.
        ASSERT_EQ(wins.calls.size(), 1u);
        EXPECT_EQ(wins.calls[0].second, &kindstest::named(row.door));
    }
}

} // namespace
