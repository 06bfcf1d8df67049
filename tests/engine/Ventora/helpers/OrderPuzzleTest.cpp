/*
 * Turns the buttons of OrderPuzzleNew screens and checks the frames, events and traces that
 * follow. A solution maps button numbers to the frames they must show, and each tap moves a button
 * on by one frame. Without a done button a click that completes a solution reports it at once;
 * with one, the verdict waits for that button. As in the coder tests, constructor arguments travel
 * through next(), which must be filled before the puzzle is made and is cleared by the fixture.
 */
#include "engine/Ventora/helpers/OrderPuzzleNew.h"
#include "engine/Ventora/helpers/PuzzleFixture.h"
#include "engine/support/Thrown.h"
#include "engine/support/TraceCapture.h"
#include "platform/display/MovieClip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using com::quorvane::Ventora::helpers::OrderPuzzleNew;
using enginetest::thrown;
using puzzletest::clip;
using puzzletest::key;
using Lines = std::vector<std::string>;
using Solution = OrderPuzzleNew::Solution;

namespace {

struct Next {
    OrderPuzzleNew::Solutions solutions = Solution{};
    unsigned buttons = 3;
    unsigned defaultBtnState = 1;
    // open() leaves this alone, so a test that wants a position sets it beforehand.
    std::optional<platform::Point> loc;
};
Next& next()
{
    static Next n;
    return n;
}

const platform::Class& dialsGraphic()
{
    static const platform::Class& c =
        puzzletest::puzzleGraphic("Dials_GD", {clip("btn0", 3), clip("btn1", 3), clip("btn2", 3), clip("btn3", 4)});
    return c;
}
const platform::Class& dialsCheckedGraphic()
{
    static const platform::Class& c = puzzletest::puzzleGraphic(
        "DialsChecked_GD", {clip("btn0", 3), clip("btn1", 3), clip("btn2", 3), key("btndone"), key("btnreset")});
    return c;
}

// Passes next() on to the base while being constructed, and makes two base methods callable from
// the tests.
class Order : public OrderPuzzleNew {
public:
    explicit Order(const platform::Class& graphic)
        : OrderPuzzleNew(&graphic, next().solutions, next().buttons, next().defaultBtnState, next().loc)
    {}
    using OrderPuzzleNew::disableButton;
    using OrderPuzzleNew::reset;
};
class Dials : public Order {
    PLATFORM_CLASS()
public:
    Dials() : Order(dialsGraphic()) {}
};
class DialsChecked : public Order {
    PLATFORM_CLASS()
public:
    DialsChecked() : Order(dialsCheckedGraphic()) {}
};
PLATFORM_DEFINE_CLASS(Dials, "test::Dials", OrderPuzzleNew::staticClass())
PLATFORM_DEFINE_CLASS(DialsChecked, "test::DialsChecked", OrderPuzzleNew::staticClass())

struct OrderPuzzleTest : puzzletest::PuzzleTest {
    ~OrderPuzzleTest() override { next() = {}; }

    template <class T> T& open(OrderPuzzleNew::Solutions solutions, unsigned buttons = 3, unsigned defaultState = 1)
    {
        next().solutions = std::move(solutions);
        next().buttons = buttons;
        next().defaultBtnState = defaultState;
        return show<T>();
    }
    int frame(OrderPuzzleNew& puzzle, const std::string& name)
    {
        // The cast is unchecked, so the name must belong to a movie clip.
        return static_cast<platform::MovieClip&>(part(puzzle, name)).currentFrame();
    }
    void turn(OrderPuzzleNew& puzzle, const std::string& name, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            tap(puzzle, name);
    }
};

} // namespace

TEST_F(OrderPuzzleTest, TheClickThatCompletesThePatternSendsChangeThenDone)
{
    // From frame 1, one tap brings btn0 to 2 and two taps bring btn1 to 3, while btn2 is already
    // right. The second click therefore leaves the puzzle unsolved and sends a change without a
    // lose.
    Dials& puzzle = open<Dials>(Solution{{0, 2}, {1, 3}, {2, 1}});
    turn(puzzle, "btn0");
    turn(puzzle, "btn1");
    EXPECT_FALSE(puzzle.solved());
    EXPECT_EQ(heard->take(), (Lines{"helper_change", "helper_change"}));
    turn(puzzle, "btn1");
    EXPECT_TRUE(puzzle.solved());
    // Read before take() empties the log. The button number arrives as a string, the frame as a
    // number.
    const platform::Record change = heard->ids.front().asRecord();
    EXPECT_EQ(change.find("num")->asString(), "1");
    EXPECT_EQ(change.find("frame")->asNumber(), 3);
    EXPECT_EQ(heard->take(), (Lines{"helper_change", "helper_done 0"}));
}

TEST_F(OrderPuzzleTest, ALastFrameGoesBackToTheFirst)
{
    Dials& puzzle = open<Dials>(Solution{{0, 3}}, 4);
    // Three taps lead from frame 1 to 4, the last one; the fourth wraps round to 1.
    turn(puzzle, "btn3", 3);
    EXPECT_EQ(frame(puzzle, "btn3"), 4);
    turn(puzzle, "btn3");
    EXPECT_EQ(frame(puzzle, "btn3"), 1);
}

TEST_F(OrderPuzzleTest, EitherRecordSolvesAndAnUnnamedButtonNeverDoes)
{
    struct Case {
        std::string turned;
        bool solved;
    };
    // One tap on btn0 gives 2, 1, 1 and fits the first record; two on btn2 give 1, 1, 3 and fit
    // the second. One tap on btn1 gives 1, 2, 1, which agrees with the third as far as it goes,
    // but that record does not name btn2 and so cannot solve.
    const std::vector<Solution> records{Solution{{0, 2}, {1, 1}, {2, 1}}, Solution{{0, 1}, {1, 1}, {2, 3}},
                                        Solution{{0, 1}, {1, 2}}};
    for (const Case& c : {Case{"btn0", true}, Case{"btn2", false}, Case{"btn1", false}}) {
        Dials& puzzle = open<Dials>(records);
        turn(puzzle, c.turned, c.turned == "btn2" ? 2 : 1);
        EXPECT_EQ(puzzle.solved(), c.turned == "btn0" || c.turned == "btn2") << c.turned;
        view->unloadScreen();
        // Removed so that the next round starts with all buttons on frame 1.
        view->removeScreen(&Dials::staticClass());
        heard->take();
    }
}

TEST_F(OrderPuzzleTest, DoneJudgesAndResetBringsEveryButtonToFrameOne)
{
    DialsChecked& puzzle = open<DialsChecked>(Solution{{0, 2}, {1, 1}, {2, 3}});
    turn(puzzle, "btn0");
    turn(puzzle, "btn2", 2);
    EXPECT_TRUE(puzzle.solved());
    // The pattern is right already, yet there is no done event, because the done button has not
    // been tapped.
    EXPECT_EQ(heard->take(), (Lines{"helper_change", "helper_change", "helper_change"}));
    EXPECT_EQ(puzzle.resetBtn(), &part(puzzle, "btnreset"));
    tap(puzzle, "btnreset");
    EXPECT_FALSE(puzzle.solved());
    tap(puzzle, "btndone");
    // The lose has no number after it because its id is a record of frames.
    EXPECT_EQ(heard->take(), (Lines{"helper_reset 0", "helper_lose"}));
}

TEST_F(OrderPuzzleTest, ALoseCarriesEveryButtonsFrame)
{
    DialsChecked& puzzle = open<DialsChecked>(Solution{{0, 3}, {1, 3}, {2, 3}});
    turn(puzzle, "btn1", 2);
    heard->take();
    tap(puzzle, "btndone");
    ASSERT_EQ(heard->ids.size(), 1u);
    const platform::Record frames = heard->ids.front().asRecord();
    // The record covers all three buttons, including btn1, which is already right.
    ASSERT_EQ(frames.fields.size(), 3u);
    EXPECT_EQ(frames.find("0")->asNumber(), 1);
    EXPECT_EQ(frames.find("1")->asNumber(), 3);
    EXPECT_EQ(frames.find("2")->asNumber(), 1);
    // Two taps each take btn0 and btn2 from 1 to 3, and btn1 is still on 3 from before.
    turn(puzzle, "btn0", 2);
    turn(puzzle, "btn2", 2);
    heard->take();
    tap(puzzle, "btndone");
    EXPECT_EQ(heard->take(), Lines{"helper_done 0"});
}

TEST_F(OrderPuzzleTest, ButtonsStartOnTheDefaultFrameButResetToTheFirst)
{
    Dials& puzzle = open<Dials>(Solution{{0, 1}, {1, 1}, {2, 1}}, 3, 2);
    for (const char* button : {"btn0", "btn1", "btn2"})
        EXPECT_EQ(frame(puzzle, button), 2) << button;
    // Reset goes to frame 1, not back to the starting frame 2.
    puzzle.reset();
    for (const char* button : {"btn0", "btn1", "btn2"})
        EXPECT_EQ(frame(puzzle, button), 1) << button;
    // Frame 1 everywhere is the solution here, so reset updates the solved state, but it sends no
    // done event for it.
    EXPECT_TRUE(puzzle.solved());
    EXPECT_EQ(heard->take(), Lines{"helper_reset 0"});
}

TEST_F(OrderPuzzleTest, EachRecordTriedTracesWhereItFailedOrThatItSolved)
{
    Dials& puzzle = open<Dials>(std::vector<Solution>{Solution{{0, 1}, {1, 3}}, Solution{{0, 2}, {1, 1}, {2, 1}}});
    enginetest::TraceCapture traces;
    turn(puzzle, "btn1");
    // Each record stops at its first wrong button. With frames 1, 2, 1 the first record wants btn1
    // on 3 and the second wants btn0 on 2.
    EXPECT_EQ(traces.lines, (Lines{"OrderPuzzle [class Dials] wrong: btn1", "OrderPuzzle [class Dials] wrong: btn0"}));
    traces.lines.clear();
    turn(puzzle, "btn1");
    // Now the frames are 1, 3, 1. The first record agrees on both buttons it names and fails at
    // btn2, which it leaves out.
    EXPECT_EQ(traces.lines, (Lines{"OrderPuzzle [class Dials] wrong: btn2", "OrderPuzzle [class Dials] wrong: btn0"}));
    traces.lines.clear();
    // btn1 wraps from 3 to 1 and btn0 goes to 2, which solves the second record; the reset then
    // leaves 1, 1, 1 and tries both records again.
    turn(puzzle, "btn1");
    turn(puzzle, "btn0");
    traces.lines.clear();
    puzzle.reset();
    EXPECT_EQ(traces.lines, (Lines{"OrderPuzzle [class Dials] wrong: btn1", "OrderPuzzle [class Dials] wrong: btn0"}));
}

TEST_F(OrderPuzzleTest, MirrorDataPlacementAndUnhookedButtons)
{
    next().loc = platform::Point{30, 40};
    Dials& puzzle = open<Dials>(Solution{{0, 3}});
    EXPECT_EQ(puzzle.x(), 30);
    EXPECT_EQ(puzzle.y(), 40);
    turn(puzzle, "btn2");
    const platform::Value data = puzzle.getMirrorData();
    // Mirror data is keyed by clip name, unlike the lose record, which uses bare numbers.
    EXPECT_EQ(data.asRecord().find("btn0")->asNumber(), 1);
    EXPECT_EQ(data.asRecord().find("btn2")->asNumber(), 2);

    puzzle.disableButton(2);
    // The button keeps frame 2, so disabling stops its taps without resetting it.
    turn(puzzle, "btn2");
    EXPECT_EQ(frame(puzzle, "btn2"), 2);
    EXPECT_TRUE(thrown([&] { puzzle.disableButton(7); }).starts_with("There is no clip with instance name 'btn7'"));

    view->unloadScreen();
    EXPECT_FALSE(part(puzzle, "btn0").hasEventListener(platform::MouseEvent::CLICK));
    view->loadScreen(&Dials::staticClass());
    turn(puzzle, "btn0");
    // One tap moves it by exactly one frame, so loading again hooked the button once and not
    // twice.
    EXPECT_EQ(frame(puzzle, "btn0"), 2);
}

TEST_F(OrderPuzzleTest, AMissingButtonIsToldByTheConstructor)
{
    // Five buttons need btn0 to btn4, and the graphic ends at btn3. The puzzle is made without a
    // view, so the error comes from construction and not from loading.
    next().buttons = 5;
    EXPECT_TRUE(
        thrown([] { (void)platform::make<Dials>(); }).starts_with("There is no clip with instance name 'btn4'"));
}
