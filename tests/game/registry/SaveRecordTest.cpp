// The player's record: what it keeps, what it refuses, and which level a change of diamonds
// leaves the file naming.

#include "RegistryFixture.h"

#include <limits>

using platform::Value;
using Runequay::ENUM;

namespace {

// The helper fills the four fields of a full record. Its level is the stored one, which is one
// above what currentLevel returns after loading.
struct SaveRecord : registrytest::RegistryFixture {
    static platform::Record record(unsigned level, unsigned reached, unsigned diamonds, bool first)
    {
        platform::Record r;
        r["_currentLevel"] = Value(level);
        r["_levelReached"] = Value(reached);
        r["_diamonds"] = Value(diamonds);
        r["_firstLoad"] = Value(first);
        return r;
    }
};

} // namespace

TEST_F(SaveRecord, AStoredRecordComesBackThroughTheFile)
{
    ENUM::loadSavedState(Value(record(17, 30, 250, false)));
    EXPECT_EQ(ENUM::currentLevel(), 16u) << "the menu is one below the level to resume";
    // The file must name level 17 again, although memory holds 16: had 16 been written, the load
    // below would give 15. The hard reset wipes memory in between, so the values checked can come
    // only from the file.
    com::quorvane::utils::SaveSystem::save();
    ENUM::hardReset();
    ASSERT_TRUE(com::quorvane::utils::SaveSystem::load());
    EXPECT_EQ(ENUM::currentLevel(), 16u);
    EXPECT_EQ(ENUM::levelReached(), 30u);
    EXPECT_EQ(ENUM::diamonds(), 250u);
    EXPECT_FALSE(ENUM::firstLoad());
}

TEST_F(SaveRecord, OnlyWholeNumbersInRangeAreTaken)
{
    struct Case {
        const char* key;
        Value stored;
        double inMemory;
    };
    // A double holds 4294967295 and the number after it exactly, so the largest accepted sum and
    // the first refused one stay distinct.
    const double max = std::numeric_limits<uint32_t>::max();
    // A refused value leaves the default of 0, 0, 100 or true. The current level is taken from 1
    // to 202 and lowered by one, so 1 gives 0 and 202 gives 201, while 203 is refused. The text
    // "5" is not read as a number, nor the number 0 as false.
    for (const Case& c :
         {Case{"_currentLevel", Value(0), 0}, Case{"_currentLevel", Value(-1), 0}, Case{"_currentLevel", Value(203), 0},
          Case{"_currentLevel", Value(2.5), 0}, Case{"_currentLevel", Value("5"), 0},
          Case{"_currentLevel", Value(1), 0}, Case{"_currentLevel", Value(202), 201},
          Case{"_levelReached", Value(-1), 0}, Case{"_levelReached", Value(203), 0},
          Case{"_levelReached", Value(202), 202}, Case{"_diamonds", Value(-1), 100},
          Case{"_diamonds", Value(max + 1), 100}, Case{"_diamonds", Value(0.5), 100},
          Case{"_diamonds", Value(max), max}, Case{"_diamonds", Value(std::numeric_limits<double>::quiet_NaN()), 100},
          Case{"_firstLoad", Value(0), 1}}) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.toText());
        // Each case starts from the defaults, or a value taken in one case could hide a refusal in
        // the next.
        ENUM::hardReset();
        platform::Record r;
        r[c.key] = c.stored;
        ENUM::loadSavedState(Value(r));
        // The four results are brought to a double, so a firstLoad of true compares as 1.
        double now = std::string_view(c.key) == "_currentLevel"   ? ENUM::currentLevel()
                     : std::string_view(c.key) == "_levelReached" ? ENUM::levelReached()
                     : std::string_view(c.key) == "_diamonds"     ? ENUM::diamonds()
                                                                  : ENUM::firstLoad();
        EXPECT_EQ(now, c.inMemory);
    }
}

TEST_F(SaveRecord, AnythingButARecordChangesNothing)
{
    ENUM::loadSavedState(Value(record(9, 9, 9, false)));
    // Neither a bare number nor an empty value may reset the record loaded just before.
    ENUM::loadSavedState(Value(42));
    ENUM::loadSavedState(Value());
    EXPECT_EQ(ENUM::currentLevel(), 8u);
    EXPECT_EQ(ENUM::diamonds(), 9u);
}

TEST_F(SaveRecord, DiamondsNeverWrapAndBuyingShortChargesNothing)
{
    // From the starting 100, taking 150 must stop at 0; unsigned arithmetic alone would wrap to a
    // huge sum.
    ENUM::alterDiamonds(-150);
    EXPECT_EQ(ENUM::diamonds(), 0u);
    // The sum starts one below the largest value, so adding 5 must stop at that largest value.
    ENUM::loadSavedState(Value(record(1, 0, std::numeric_limits<uint32_t>::max() - 1, true)));
    ENUM::alterDiamonds(5);
    EXPECT_EQ(ENUM::diamonds(), std::numeric_limits<uint32_t>::max());

    ENUM::hardReset();
    // 100 - 70 leaves 30, exactly the price of a hint. One more than that is refused with 1
    // missing and the sum untouched, and then the hint itself takes the sum to 0.
    ENUM::alterDiamonds(-70);
    EXPECT_FALSE(ENUM::buy(ENUM::PRICE_HINT + 1));
    EXPECT_EQ(traces.count("Not enough diamonds, missing 1"), 1);
    EXPECT_EQ(ENUM::diamonds(), 30u);
    EXPECT_TRUE(ENUM::buy(ENUM::PRICE_HINT));
    EXPECT_EQ(ENUM::diamonds(), 0u);
    EXPECT_EQ(savedField("_diamonds"), 0);
}

TEST_F(SaveRecord, AChangeOfDiamondsKeepsTheLevelTheFileLastNamed)
{
    ENUM::loadSavedState(Value(record(12, 12, 100, true)));
    // Loading makes the stored 12 an 11 in memory, and leaving makes it 10. The reward then saves
    // the new sum, 100 + 25 = 125, but has to keep the 12 that the file names.
    ENUM::decreaseLevelUponExitToMenu();
    ENUM::alterDiamonds(ENUM::DIAMONDS_PER_AD_POSTLEVEL);
    EXPECT_EQ(savedField("_currentLevel"), 12) << "a reward after quitting must not move the resume level back";
    EXPECT_EQ(savedField("_diamonds"), 125);

    // Saving from the menu does write the level anew: memory holds 10, and the file gets the level
    // to resume, 10 + 1 = 11.
    ENUM::saveFromMenu();
    EXPECT_EQ(savedField("_currentLevel"), 11);
    ENUM::reset();
    EXPECT_EQ(savedField("_currentLevel"), 1);
    EXPECT_EQ(ENUM::currentLevel(), 0u);
}

TEST_F(SaveRecord, OnlyALiveHudShowsTheChange)
{
    ENUM::alterDiamonds(-50);
    // Passing false changes the sum without telling the counter, so no line is noted.
    ENUM::alterDiamonds(20, false);
    // A counter off the stage must not be called either. The sum still follows the three changes,
    // 100 - 50 + 20 + 7 = 77.
    hud->parent()->removeChild(*hud);
    ENUM::alterDiamonds(7);
    EXPECT_EQ(registrytest::notes(), std::vector<std::string>{"hud -50"});
    EXPECT_EQ(ENUM::diamonds(), 77u);
}
