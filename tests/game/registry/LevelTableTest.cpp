// The level table against the rules that tie its columns together.

#include "game/registry/LevelTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

using Runequay::LevelRow;
using Runequay::LevelTable;
using Runequay::Package;
using Runequay::Variant;

namespace {

// The lambda takes unsigned char because std::toupper has undefined behaviour for negative values
// other than EOF, which a plain char can hold.
std::string upper(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

// Accepts 4 to 12 letters, a capital first and then a to z. The length is tested first, so an
// empty name ends the check before its first letter is read.
bool isRoomName(std::string_view name)
{
    return name.size() >= 4 && name.size() <= 12 && std::isupper(static_cast<unsigned char>(name[0])) &&
           std::all_of(name.begin() + 1, name.end(), [](unsigned char c) { return c >= 'a' && c <= 'z'; });
}

} // namespace

TEST(LevelTable, EveryLevelRoomIsNamedByItsOwnWordAndTypedOnItsLetters)
{
    std::set<std::string_view> names;
    // The tutorial row is skipped, because its names do not follow these rules; it has a test of
    // its own.
    for (const LevelRow& row : LevelTable::rows().subspan(1)) {
        SCOPED_TRACE(row.level);
        EXPECT_TRUE(isRoomName(row.room)) << row.room;
        // The set's insert reports false in second when the name was there already, which is how a
        // repeated room is found.
        EXPECT_TRUE(names.insert(row.room).second) << "repeated " << row.room;
        EXPECT_EQ(row.word, upper(row.room));
        EXPECT_GE(row.letters.size(), 6u);
        EXPECT_LE(row.letters.size(), 10u);
        // A set drops duplicates, so seven letters with one repeated would leave six keys and fail
        // the comparison of sizes.
        std::set<char> keys(row.letters.begin(), row.letters.end());
        EXPECT_EQ(keys.size(), row.letters.size()) << "a letter on two keys: " << row.letters;
        // A letter that occurs twice in the word needs just one key, so looking each one up in the
        // set is enough.
        for (char c : row.word)
            EXPECT_TRUE(keys.contains(c)) << c << " has no key in " << row.letters;
        EXPECT_EQ(row.keypadClass(), "Pu" + std::string(row.room) + "Keypad");
    }
}

TEST(LevelTable, RowsStandAtTheirLevelAndNameTheirPictures)
{
    // Row 0 is the tutorial and rows 1 to 200 are the levels, which makes 201.
    ASSERT_EQ(LevelTable::rows().size(), 201u);
    // The position in the table and the level stored in the row must agree, since a row is looked
    // up by number.
    for (unsigned n = 0; n < LevelTable::NUM_LEVELS; ++n)
        EXPECT_EQ(LevelTable::row(n).level, n);
    EXPECT_EQ(LevelTable::row(7).backgroundPath(), "bgs/7_" + std::string(LevelTable::row(7).room) + ".jpg");
    EXPECT_EQ(LevelTable::row(7).solutionPath(), "hints/" + std::string(LevelTable::row(7).room) + "_solve.jpg");
    // 201 is the first number past the end, and it must throw instead of reading outside the
    // table. The cast to void says that the result is dropped on purpose.
    EXPECT_THROW((void)LevelTable::row(201), std::out_of_range);
}

TEST(LevelTable, TheTutorialComesFirst)
{
    const LevelRow& tutorial = LevelTable::row(0);
    EXPECT_EQ(tutorial.room, "TutorialRoom");
    EXPECT_EQ(tutorial.package, Package::Tutorial);
    EXPECT_EQ(tutorial.door, "Winlevel6_GD");
    EXPECT_EQ(tutorial.hotspot(), "Keypadhit_GD");
    EXPECT_EQ(tutorial.keypadClass(), "TutorialKeypad");
}

TEST(LevelTable, PackagesAndSideContentAreCountedAsPlanned)
{
    // A map entry starts at zero when first touched, so a package or variant without rows counts
    // as 0 and needs no setting up.
    std::map<Package, int> packages;
    std::map<Variant, int> variants;
    for (const LevelRow& row : LevelTable::rows().subspan(1)) {
        ++packages[row.package];
        ++variants[row.variant];
    }
    // The two packages add up to 101 + 99 = 200, so each level after the tutorial belongs to one
    // of them.
    EXPECT_EQ(packages[Package::A], 101);
    EXPECT_EQ(packages[Package::B], 99);
    // The other 48 levels carry side content. The counts of two kinds are checked, and the samples
    // below place kinds at given levels.
    EXPECT_EQ(variants[Variant::None], 152);
    EXPECT_EQ(variants[Variant::NumberSafe], 13);
    EXPECT_EQ(variants[Variant::PictureHotspot], 5);
    for (auto [level, kind] : {std::pair{22u, Variant::NumberSafe},
                               {94u, Variant::PrinterCoder},
                               {112u, Variant::PrinterSafeRotation},
                               {119u, Variant::Switch},
                               {27u, Variant::Snow},
                               {175u, Variant::Maze},
                               {1u, Variant::None}})
        EXPECT_EQ(LevelTable::row(level).variant, kind) << level;
}

TEST(LevelTable, TheLeftHandHotspotGoesWithTheDoorsThatNeedIt)
{
    int left = 0;
    for (const LevelRow& row : LevelTable::rows()) {
        // The hotspot is derived from the door: these three doors take the left-hand one and the
        // rest take the usual one.
        bool leftDoor = row.door == "Winlevel1a_GD" || row.door == "Winlevel2a_GD" || row.door == "Winlevel36_40B_GD";
        EXPECT_EQ(row.hotspot(), leftDoor ? "Keypadleft_GD" : "Keypadhit_GD") << row.level;
        // The bool adds 0 or 1. The total of 41 keeps the test from passing when a change of door
        // names leaves no row on the left.
        left += leftDoor;
    }
    EXPECT_EQ(left, 41);
}

TEST(LevelTable, TheLastFiveLevelsOfABlockShareTheirDoor)
{
    for (unsigned block = 0; block < 10; ++block) {
        // Levels come in blocks of 20, counted from 1. Block 0 gives 16 to 20 and block 9 gives 9
        // * 20 + 16 = 196 to 200, the last level.
        unsigned first = block * 20 + 16;
        for (unsigned n = first; n < first + 5; ++n) {
            SCOPED_TRACE(n);
            // Block 1, levels 36 to 40, is the exception: 38 and 40 have the B door, and 36, 37
            // and 39 the other.
            if (block == 1)
                EXPECT_EQ(LevelTable::row(n).door, (n == 38 || n == 40) ? "Winlevel36_40B_GD" : "Winlevel36_40_GD");
            else
                EXPECT_EQ(LevelTable::row(n).door, LevelTable::row(first).door);
        }
    }
    // Some doors also serve more than one block: 136 opens block 6 and 76 block 3. The door of
    // 176, in block 8, is found at level 5 too, outside any such group.
    EXPECT_EQ(LevelTable::row(136).door, LevelTable::row(76).door);
    EXPECT_EQ(LevelTable::row(176).door, "Winlevel3_GD");
    EXPECT_EQ(LevelTable::row(5).door, "Winlevel3_GD");
}

TEST(LevelTable, OnlyLevel41HasASceneNotNamedAfterItsRoom)
{
    // Two truth values are compared, so the test fails both when another level has an odd scene
    // name and when level 41 loses its own.
    for (const LevelRow& row : LevelTable::rows().subspan(1))
        EXPECT_EQ(row.sceneGraphic() == std::string(row.room) + "_GD", row.level != 41) << row.level;
}
