// The content tables of the safe, printer and side-puzzle rooms against the level table and the
// rules their popups and riddles keep.

#include "game/kinds/KindPopups.h"
#include "game/kinds/OrderContent.h"
#include "game/kinds/PictureContent.h"
#include "game/kinds/PrinterContent.h"
#include "game/kinds/PuzzleContent.h"
#include "game/kinds/SafeCode.h"
#include "game/kinds/SafeContent.h"
#include "game/kinds/WiresContent.h"
#include "game/registry/LevelTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace {

using Runequay::LevelTable;
using Runequay::Variant;

// Holds the content tables against the level table by collecting the level numbers of each table
// and comparing membership with the variant of the row, in both directions: a missing entry fails,
// and so does one too many. Optional fields are tied to their variant in the same way. Further
// tests check the values themselves, such as code lengths, digit ranges, grid positions and wire
// pairs, and look for the sound files on disk. No room or popup is built, so a failure points at
// the data.
TEST(KindContent, EveryRowOfTheseKindsHasItsContentAndNoOtherRowHasAny)
{
    std::set<unsigned> safes, printers, puzzles;
    for (const auto& s : Runequay::SafeContent::all())
        safes.insert(s.level);
    for (const auto& p : Runequay::PrinterContent::all())
        printers.insert(p.level);
    for (const auto& p : Runequay::PuzzleContent::all())
        puzzles.insert(p.level);
    for (const Runequay::LevelRow& row : LevelTable::rows()) {
        SCOPED_TRACE(row.level);
        const Variant v = row.variant;
        EXPECT_EQ(safes.contains(row.level), v == Variant::NumberSafe || v == Variant::SafeWithClue);
        EXPECT_EQ(printers.contains(row.level),
                  v == Variant::PrinterSafe || v == Variant::PrinterCoder || v == Variant::PrinterSafeRotation);
        EXPECT_EQ(puzzles.contains(row.level), v == Variant::OrderPuzzle || v == Variant::SwapPuzzle ||
                                                   v == Variant::RotationPuzzle || v == Variant::Wires ||
                                                   v == Variant::Maze);
        if (safes.contains(row.level)) {
            EXPECT_EQ(!Runequay::SafeContent::of(row.level).clue.empty(), v == Variant::SafeWithClue);
        }
        if (printers.contains(row.level)) {
            const auto& p = Runequay::PrinterContent::of(row.level);
            EXPECT_EQ(!p.coder.empty(), v == Variant::PrinterCoder);
            EXPECT_EQ(!p.puzzle.empty(), v == Variant::PrinterSafeRotation);
        }
        if (puzzles.contains(row.level)) {
            EXPECT_EQ(!Runequay::PuzzleContent::of(row.level).maze.empty(), v == Variant::Maze);
        }
    }
}

// Compares each code with the wheels of its graphic. The map of wheel counts is kept by hand, so a
// safe with a new graphic needs an entry here as well.
TEST(KindContent, EverySafeHasAWheelADigitAndNoCodeIsAllNoughts)
{
    // The wheels of each graphic.
    const std::map<std::string_view, std::size_t> wheels{{"Pusafenumbers_GD", 2},
                                                         {"Puforecode_GD", 4},
                                                         {"PuSafe3_GD", 3},
                                                         {"PuConcertSafe_GD", 3},
                                                         {"PuMoonlightSafe_GD", 4}};
    std::set<unsigned> levels;
    for (const Runequay::SafeCode& s : Runequay::SafeCode::all()) {
        SCOPED_TRACE(s.level);
        // insert reports false for a level already in the set, which catches two safes in one
        // room.
        EXPECT_TRUE(levels.insert(s.level).second) << "one safe a room";
        // Stops the test here for an unknown graphic, as wheels.at below would throw on it.
        ASSERT_TRUE(wheels.contains(s.graphic));
        EXPECT_EQ(s.code.size(), wheels.at(s.graphic));
        // npos means that no character other than a digit was found.
        EXPECT_EQ(s.code.find_first_not_of("0123456789"), std::string_view::npos);
        // Here npos is the failure: 00 has nothing but noughts, while 40 is found at once by its
        // 4.
        EXPECT_NE(s.code.find_first_not_of('0'), std::string_view::npos);
        const Variant v = LevelTable::row(s.level).variant;
        EXPECT_TRUE(v == Variant::NumberSafe || v == Variant::SafeWithClue || v == Variant::PrinterSafe ||
                    v == Variant::PrinterSafeRotation);
    }
    // Pins the size of the table, so adding or dropping a safe means changing this number.
    EXPECT_EQ(levels.size(), 20u);
    const std::string_view coder = Runequay::PrinterContent::of(94).coder;
    EXPECT_EQ(coder.size(), 4u);
    // The coder has keys for 0 to 3 only, so a 4 in its code could never be pressed.
    EXPECT_EQ(coder.find_first_not_of("0123"), std::string_view::npos);
}

// Frame 1 is the face that the buttons start on, so a solution of 1s throughout would be solved
// before the first tap. One other digit, as in 1121, is enough.
TEST(KindContent, NoOrderSolutionIsItsStartAndEveryOrderFrameIsOnTheButton)
{
    for (const Runequay::OrderContent& o : Runequay::OrderContent::all()) {
        SCOPED_TRACE(o.level);
        EXPECT_EQ(LevelTable::row(o.level).variant, Variant::OrderPuzzle);
        EXPECT_NE(o.frames.find_first_not_of('1'), std::string_view::npos);
        // Each button steps through four faces.
        EXPECT_EQ(o.frames.find_first_not_of("1234"), std::string_view::npos);
    }
    EXPECT_EQ(Runequay::OrderContent::of(95).buttons(), 6u);
    EXPECT_EQ(Runequay::OrderContent::of(117).buttons(), 4u);
}

TEST(KindContent, PictureGridsAreWholeRowsCentredOnThePopup)
{
    for (const Runequay::PictureContent& p : Runequay::PictureContent::all()) {
        SCOPED_TRACE(p.level);
        // A remainder would leave the last row short.
        EXPECT_EQ(p.pieces % p.perRow, 0u);
        // The corner plus half the width must give the popup's middle. Six pieces of 100 in a row
        // would need a corner at x 340, as 340 + 300 = 640. The height works the same way around
        // 480.
        EXPECT_DOUBLE_EQ(p.corner.x + p.pieceSize * p.perRow / 2, 640);
        EXPECT_DOUBLE_EQ(p.corner.y + p.pieceSize * p.rows() / 2, 480);
    }
}

TEST(KindContent, EachWirePairJoinsTwoOfThePlugsAndNoPlugServesTwoPairs)
{
    const Runequay::WiresContent& w = Runequay::WiresContent::of(113);
    EXPECT_EQ(LevelTable::row(113).variant, Variant::Wires);
    const std::set<std::string_view> plugs(w.plugs.begin(), w.plugs.end());
    // The set drops repeated names, so 16 here also means that no plug is listed twice.
    EXPECT_EQ(plugs.size(), 16u);
    std::set<std::string_view> used;
    for (const auto& [a, b] : w.pairs) {
        EXPECT_TRUE(plugs.contains(a)) << a;
        EXPECT_TRUE(plugs.contains(b)) << b;
        // Both ends go into one set, which catches a plug shared by two pairs on either side and a
        // pair that joins a plug to itself.
        EXPECT_TRUE(used.insert(a).second) << a;
        EXPECT_TRUE(used.insert(b).second) << b;
    }
}

TEST(KindContent, TheSoundsNamedInTheTablesAreBakedWhereTheirRoomsFindThemInTime)
{
    // A popup's sounds come with the first room; a room's prop sounds may follow in the background.
    const std::filesystem::path assets = std::filesystem::path(RQ_FONTS_DIR).parent_path() / "snds";
    // Order sounds must lie in the barebones folder and printer sounds in rest. A file in the
    // wrong folder fails just as a missing one does.
    for (const Runequay::OrderContent& o : Runequay::OrderContent::all())
        EXPECT_TRUE(std::filesystem::exists(assets / "barebones" / (std::string(o.sound) + ".mp3"))) << o.sound;
    for (const Runequay::PrinterContent& p : Runequay::PrinterContent::all())
        EXPECT_TRUE(std::filesystem::exists(assets / "rest" / (std::string(p.sound) + ".mp3"))) << p.sound;
}

} // namespace
