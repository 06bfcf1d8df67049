/*
 * Drives a padlock popup with simulated clicks on a headless stage and checks what its wheels
 * show, which events it sends and what it saves. The view builds a popup from its class alone, so
 * the settings and sounds wait in a shared slot that the lock's constructor reads. A test
 * therefore fills the slot first, then shows a lock class, taps its wheels and reads the mirror
 * data or the recorded event lines. The fixture's destructor empties the slot, so no test inherits
 * the settings of the one before.
 */
#include "engine/Ventora/helpers/Padlock.h"
#include "engine/Ventora/helpers/PuzzleFixture.h"
#include "engine/support/Thrown.h"
#include "platform/core/Loop.h"
#include "platform/display/MouseEvent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using com::quorvane::Ventora::helpers::Code;
using com::quorvane::Ventora::helpers::Padlock;
using enginetest::thrown;
using puzzletest::field;
using puzzletest::key;
using puzzletest::Part;
using Lines = std::vector<std::string>;

namespace {

struct Next {
    std::optional<Code::Settings> settings;
    Code::Sounds sounds;
};
// A function-local static, so there is one slot for the program; it is returned by reference
// because the tests write to the object that the constructors later read.
Next& next()
{
    static Next n;
    return n;
}

// Makes four wheel fields whatever the solution, "txt0" to "txt3" for the prefix "txt". A shorter
// solution leaves the last fields without a wheel, and one that needs a fifth wheel cannot open.
std::vector<Part> wheelParts(const std::string& prefix, bool done)
{
    std::vector<Part> parts;
    for (int i = 0; i < 4; ++i)
        parts.push_back(field(prefix + std::to_string(i)));
    if (done)
        parts.push_back(key("btndone"));
    return parts;
}

// The static reference makes the registration run on the first call only; later calls, one for
// each lock constructed, reuse the same class.
const platform::Class& wheelsGraphic()
{
    static const platform::Class& c = puzzletest::puzzleGraphic("Wheels_GD", wheelParts("txt", false));
    return c;
}
const platform::Class& wheelsDoneGraphic()
{
    static const platform::Class& c = puzzletest::puzzleGraphic("WheelsDone_GD", wheelParts("txt", true));
    return c;
}
const platform::Class& numsGraphic()
{
    static const platform::Class& c = puzzletest::puzzleGraphic("Nums_GD", wheelParts("num", false));
    return c;
}

// Reads the shared slot while the base is being constructed, so a change to the slot after that
// has no effect on the arguments this lock was given. The using-declaration gives setTextColor
// public access for the colour test.
class Lock : public Padlock {
public:
    Lock(const platform::Class& graphic, std::string prefix = "txt")
        : Padlock(&graphic, next().sounds, next().settings, 1, std::move(prefix))
    {}
    using Padlock::setTextColor;
};

class Wheels : public Lock {
    PLATFORM_CLASS()
public:
    Wheels() : Lock(wheelsGraphic()) {}
};
class WheelsDone : public Lock {
    PLATFORM_CLASS()
public:
    WheelsDone() : Lock(wheelsDoneGraphic()) {}
};
class Nums : public Lock {
    PLATFORM_CLASS()
public:
    Nums() : Lock(numsGraphic(), "num") {}
};
// Passes the graphic and no settings, which leads to the error text that the misuse test expects.
class Unset : public Padlock {
    PLATFORM_CLASS()
public:
    Unset() : Padlock(&wheelsGraphic()) {}
};
// The registered name may differ from the C++ one: Unset is registered as UnsetLock, and that is
// the name the error text shows.
PLATFORM_DEFINE_CLASS(Wheels, "test::Wheels", Padlock::staticClass())
PLATFORM_DEFINE_CLASS(WheelsDone, "test::WheelsDone", Padlock::staticClass())
PLATFORM_DEFINE_CLASS(Nums, "test::Nums", Padlock::staticClass())
PLATFORM_DEFINE_CLASS(Unset, "test::UnsetLock", Padlock::staticClass())

struct PadlockTest : puzzletest::PuzzleTest {
    ~PadlockTest() override { next() = {}; }

    // The settings must be stored before show, because show makes the view construct T. The
    // returned reference is to the popup that the view holds.
    template <class T> T& open(std::string solution, std::optional<Code::Mapping> mapping = std::nullopt)
    {
        next().settings = Code::createCoderSettings(std::move(mapping), std::move(solution));
        return show<T>();
    }
    // Counts steps, not target entries: four turns take a wheel from 0 to 4, and one more turn
    // from 9 gives 0.
    void turn(Padlock& lock, const std::string& wheel, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            tap(lock, wheel);
    }
    static std::string joined(Padlock& lock)
    {
        std::string all;
        // The local keeps the value alive while the loop walks through its fields.
        const platform::Value data = lock.getMirrorData();
        for (const auto& [name, text] : data.asRecord().fields)
            all += text.asString() + "|";
        return all;
    }
};

} // namespace

TEST(PadlockWheels, OneWheelPerEntryWorthOfTheSolution)
{
    struct Case {
        std::string solution;
        Code::Mapping entries;
        std::size_t wheels;
    };
    // With entries of equal length the count is the solution's length over theirs: "ABCDEF" with
    // three-letter entries gives 2. The last case mixes lengths, and "A" plus "BC" makes 2 as
    // well.
    for (const Case& c : {Case{"407", Code::DEFAULT_MAPPING, 3}, Case{"ABCD", {"AB", "CD"}, 2},
                          Case{"ABCDEF", {"ABC", "DEF"}, 2}, Case{"ABC", {"A", "BC"}, 2}})
        EXPECT_EQ(Padlock::wheelCount(c.solution, c.entries), c.wheels) << c.solution;
}

TEST_F(PadlockTest, WheelsStepThroughTheEntriesAndWrapAround)
{
    Wheels& lock = open<Wheels>("123");
    EXPECT_EQ(lock.wheels(), 3u);
    EXPECT_EQ(joined(lock), "0|0|0|");
    turn(lock, "txt0", 4);
    EXPECT_EQ(joined(lock), "4|0|0|");
    turn(lock, "txt2", 9);
    EXPECT_EQ(joined(lock), "4|0|9|");
    turn(lock, "txt2");
    EXPECT_EQ(joined(lock), "4|0|0|");
}

TEST_F(PadlockTest, WithoutDoneTheCompletingClickOpensItAndUnhooksTheWheels)
{
    Wheels& lock = open<Wheels>("407");
    // The middle wheel starts on 0, which is already right for "407". Six turns of the last wheel
    // leave 4, 0, 6, and such a partial combination sends no event, not even a loss.
    turn(lock, "txt0", 4);
    turn(lock, "txt2", 6);
    EXPECT_EQ(heard->take(), Lines{});
    turn(lock, "txt2");
    EXPECT_EQ(heard->take(), Lines{"helper_done 0"});
    turn(lock, "txt1");
    EXPECT_EQ(joined(lock), "4|0|7|");

    // Reopened, a solved lock takes clicks again.
    view->unloadScreen();
    // The first reference stays in use after the reload, so the test counts on the same lock being
    // shown again with its wheels as they were left.
    view->loadScreen(&Wheels::staticClass());
    turn(lock, "txt1");
    EXPECT_EQ(joined(lock), "4|1|7|");
}

TEST_F(PadlockTest, WithDoneOnlyDoneJudgesAndAWrongCombinationLoses)
{
    WheelsDone& lock = open<WheelsDone>("12");
    turn(lock, "txt0");
    EXPECT_EQ(heard->take(), Lines{});
    tap(lock, "btndone");
    EXPECT_EQ(heard->take(), Lines{"helper_lose 0"});
    // A loss does not end the puzzle. These two turns make the combination 1, 2, which is right,
    // yet nothing is sent until done is tapped.
    turn(lock, "txt1", 2);
    EXPECT_EQ(heard->take(), Lines{});
    tap(lock, "btndone");
    EXPECT_EQ(heard->take(), Lines{"helper_done 0"});
}

TEST_F(PadlockTest, LongEntriesSpellTheSolutionOnePerWheel)
{
    Wheels& lock = open<Wheels>("CDAB", Code::Mapping{"AB", "CD", "EF"});
    EXPECT_EQ(lock.wheels(), 2u);
    // Both wheels start on the first entry, "AB". One step takes the first to "CD", and the second
    // is already right, so a single click opens the lock.
    turn(lock, "txt0");
    EXPECT_EQ(heard->take(), Lines{"helper_done 0"});
}

TEST_F(PadlockTest, MirrorDataNamesEachWheelByItsPrefix)
{
    Nums& lock = open<Nums>("407");
    turn(lock, "num0", 4);
    turn(lock, "num2", 7);
    platform::Record data = lock.getMirrorData().asRecord();
    // The graphic has a fourth field, "num3", but the record covers only the three wheels that the
    // solution uses.
    ASSERT_EQ(data.fields.size(), 3u);
    EXPECT_EQ(data.find("num0")->asString(), "4");
    EXPECT_EQ(data.find("num1")->asString(), "0");
    EXPECT_EQ(data.find("num2")->asString(), "7");
}

TEST_F(PadlockTest, EachWheelCanPlayItsOwnSound)
{
    // No sound is loaded, so each one asked for is named by the error that the tap reports.
    next().sounds = std::map<std::string, com::quorvane::utils::SoundKey>{{"0", "tick0"}, {"1", "tick1"}};
    Wheels& lock = open<Wheels>("00");
    platform::Loop& loop = platform::Loop::current();
    // Clearing here leaves only the errors of the two taps to compare. They come in tap order,
    // tick1 before tick0, which ties each sound to its wheel's index and not to the order of the
    // map.
    loop.clearUncaught();
    turn(lock, "txt1");
    turn(lock, "txt0");
    EXPECT_EQ(loop.uncaughtErrors(), (Lines{"'tick1' is not a sound class", "'tick0' is not a sound class"}));
    loop.clearUncaught();
}

TEST_F(PadlockTest, TextColourReachesEveryWheel)
{
    Wheels& lock = open<Wheels>("407");
    lock.setTextColor(0xFF0000);
    // The dotted path finds the text field inside a child of the same name, such as "txt0" within
    // "txt0".
    for (const char* wheel : {"txt0", "txt1", "txt2"})
        EXPECT_EQ(static_cast<platform::TextField&>(platform::testing::find(lock, std::string(wheel) + "." + wheel))
                      .textColor(),
                  0xFF0000u);
}

TEST_F(PadlockTest, MisuseIsToldAtTheFirstOpening)
{
    // Calling createFor for Wheels does not cover Unset, which must still report that it has no
    // settings.
    Code::createFor(Wheels::staticClass());
    EXPECT_EQ(thrown([&] { show<Unset>(); }),
              "No code settings were created for this screen, please use 'CoderNew.createFor(UnsetLock);' from the "
              "Main class.");
    // Five digits ask for wheels 0 to 4, while the graphic's fields end at "txt3".
    next().settings = Code::createCoderSettings(std::nullopt, "12345");
    EXPECT_TRUE(thrown([&] { show<Wheels>(); }).starts_with("There is no clip with instance name 'txt4'"));
}

TEST_F(PadlockTest, TurnedWheelsComeBackFromASavedState)
{
    Wheels& lock = open<Wheels>("999");
    turn(lock, "txt0", 4);
    turn(lock, "txt2", 7);
    platform::Record saved = lock.getSavedState();
    // These turns come after the save, so loading must take the middle wheel from 3 back to 0.
    turn(lock, "txt1", 3);
    lock.loadSavedState(saved);
    EXPECT_EQ(joined(lock), "4|0|7|");
    turn(lock, "txt2");
    EXPECT_EQ(joined(lock), "4|0|8|") << "the wheel steps on from where it came back";
}
