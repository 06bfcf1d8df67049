// The safe, order and maze popups played by taps in a room that holds all three: their sounds,
// the red digits of a wrong code, and the room's hooks, called once the popup has closed.

#include "game/hint/HintFixture.h"

#include "engine/Ventora/PopupScreen.h"
#include "engine/display/TextContainer.h"
#include "platform/display/MovieClip.h"

using com::quorvane::Ventora::PopupExtension;
using com::quorvane::Ventora::PopupScreen;
using hinttest::HintFixture;
using Runequay::Safe;

namespace {

// Reads the safe's two digit wheels, the children `num0` and `num1`, straight from the popup, so
// they can be checked after it has closed as well.
struct SidePuzzleTest : HintFixture {
    static com::quorvane::display::TextContainer& wheel(PopupExtension& safe, int i)
    {
        return dynamic_cast<com::quorvane::display::TextContainer&>(*safe.getChildByName("num" + std::to_string(i)));
    }
    // Taps one wheel until it shows the digit, so it needs a digit the wheel can reach. The last
    // tap may solve and close the safe, yet the condition reads the wheel once more: the popup
    // must outlive its closing.
    void dial(PopupExtension& safe, int i, int digit)
    {
        while (wheel(safe, i).text() != std::to_string(digit))
            tap(wheel(safe, i));
    }
    static std::string wheels(PopupExtension& safe) { return wheel(safe, 0).text() + wheel(safe, 1).text(); }
    // Looks at the first wheel only, as a sample for the code's colour.
    static uint32_t colour(PopupExtension& safe) { return wheel(safe, 0).txt().textColor(); }
};

TEST_F(SidePuzzleTest, TheSafeKeepsItsWheelsThenClosesBeforeSolvedBAndSoundsTheSolveAfter)
{
    enterPuzzleRoom();
    PopupExtension& safe = open("hinttest::Safespot_GD");
    EXPECT_EQ(played("hudhit"), 1);
    EXPECT_EQ(wheels(safe), "00");
    dial(safe, 0, 2);
    tap(*safe.closebtn());
    EXPECT_EQ(played("bubblepop"), 1);

    PopupExtension& again = open("hinttest::Safespot_GD");
    // The room reopens the same popup object, which is why the 2 dialled before is still there.
    EXPECT_EQ(&again, &safe);
    EXPECT_EQ(played("hudhit"), 2);
    EXPECT_EQ(wheels(again), "20") << "as they were left";
    // Completes the code 27. This safe has no done button, so the tap that brings up the 7 solves
    // and closes it.
    dial(again, 1, 7);
    EXPECT_EQ(PopupScreen::popup(), nullptr);
    // One click for each tap: two to reach 2 on the first wheel and seven to reach 7 on the
    // second.
    EXPECT_EQ(played("safe_click"), 9);
    EXPECT_EQ(traces.count("hook solvedB with the popup closed"), 1);
    EXPECT_LT(lineOf("hook solvedB"), lineOfSound("safe_solve"));
    // One for closing by the button and one for closing by the solve.
    EXPECT_EQ(played("bubblepop"), 2);
    EXPECT_EQ(played("safe_solve"), 1);
    EXPECT_EQ(played("wrong_word"), 0) << "no feedback without a done button";
}

TEST_F(SidePuzzleTest, AWrongCodeOnADoneSafeShowsRedForItsDelayAndLeavesTheWheels)
{
    enterPuzzleRoom();
    PopupExtension& safe = open("hinttest::Donespot_GD");
    // Dials 72, the right code's digits in the wrong order.
    dial(safe, 0, 7);
    dial(safe, 1, 2);
    EXPECT_EQ(traces.count("hook solvedB"), 0) << "judged by the done button only";
    tap(*safe.getInner("btndone"));
    EXPECT_EQ(played("wrong_word"), 1);
    EXPECT_EQ(colour(safe), Safe::COLOR_WRONG);
    // Stops 40 ms short of the delay and then goes exactly to its end, so a colour reset too early
    // or too late fails.
    platform.advance(Safe::COLOR_DELAY - 40);
    EXPECT_EQ(colour(safe), Safe::COLOR_WRONG);
    platform.advance(40);
    EXPECT_EQ(colour(safe), Safe::COLOR_REG);
    EXPECT_EQ(wheels(safe), "72");

    // The wheel goes from 7 to 2 by turning past its last digit, so this also relies on the wheel
    // wrapping round.
    dial(safe, 0, 2);
    dial(safe, 1, 7);
    tap(*safe.getInner("btndone"));
    EXPECT_EQ(traces.count("hook solvedB"), 1);
    EXPECT_EQ(PopupScreen::popup(), nullptr);
    // Still the one from the first attempt: the right code plays no such sound.
    EXPECT_EQ(played("wrong_word"), 1);
}

TEST_F(SidePuzzleTest, TheOrderPuzzleClosesAndCallsSolvedCOnTheWinningClickWithNoSoundOfItsOwn)
{
    enterPuzzleRoom();
    PopupExtension& order = open("hinttest::Orderspot_GD");
    EXPECT_EQ(played("hudhit"), 1);
    // Looks the button up anew for each click, by its index.
    auto button = [&](int i) -> platform::MovieClip& {
        return dynamic_cast<platform::MovieClip&>(*order.getInner("btn" + std::to_string(i)));
    };
    // Button 0 to frame 2, button 1 to frame 3; button 2 already shows its frame 1.
    const std::vector<int> clicks{0, 1, 1};
    for (int i : clicks)
        tap(button(i));
    EXPECT_EQ(traces.count("hook solvedC with the popup closed"), 1);
    // The winning click changes a colour like the other two, so all three sound.
    EXPECT_EQ(played("color_change"), 3);
    // The only other sound after opening comes from the popup's closing.
    EXPECT_EQ(played("bubblepop"), 1);
    EXPECT_EQ(played("safe_solve"), 0);
}

TEST_F(SidePuzzleTest, AMazeOpensAndClosesAnyNumberOfTimesSilentlyAndChangesNothing)
{
    enterPuzzleRoom();
    // Three rounds, so that anything left over from one opening would show in the next.
    for (int i = 0; i < 3; ++i) {
        PopupExtension& maze = open("hinttest::Mazespot_GD");
        platform.advance(1);
        EXPECT_NE(hintButton(maze), nullptr);
        tap(*maze.closebtn());
        EXPECT_EQ(PopupScreen::popup(), nullptr);
    }
    // Opening and closing a safe plays these two sounds, but a maze plays neither.
    EXPECT_EQ(played("hudhit"), 0);
    EXPECT_EQ(played("bubblepop"), 0);
    // The bare word matches the trace of any hook, solvedB and solvedC alike.
    EXPECT_EQ(traces.count("hook"), 0);
}

} // namespace
