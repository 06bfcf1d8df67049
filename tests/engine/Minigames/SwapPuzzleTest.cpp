/*
 * Exercises a puzzle in which two clicks swap two picture pieces, through shuffling, selection,
 * winning, endless play, losing, restoring and destruction. As the view constructs a popup without
 * arguments, tests put them into next() before show() or getScreen() builds a Swap. Helpers find
 * pieces by the place they stand on and solve the puzzle one swap at a time, whatever order the
 * shuffle gave. Results are read from heard, where the report made at the start comes first, so
 * several tests empty it before they act. Time moves only when a test advances the platform.
 */
#include "engine/Minigames/MinigameFixture.h"
#include "engine/SwitchPuzzleMinigame/Part.h"
#include "engine/SwitchPuzzleMinigame/SwitchPuzzleGame.h"
#include "engine/display/EngineTimer.h"
#include "engine/display/Shade.h"
#include "engine/display/events/ScreenEvent.h"
#include "platform/display/Bitmap.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using com::quorvane::display::EngineTimer;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::SwitchPuzzleMinigame::Part;
using com::quorvane::SwitchPuzzleMinigame::SwitchPuzzleGame;
using minigametest::areaColor;
using Lines = std::vector<std::string>;

namespace {

/// What the next puzzle is built with.
struct Next {
    unsigned sliceNum = 4;
    // Four pieces of this size all come from the picture's first area of 110 by 110 and look
    // alike, so tests that tell pieces apart by colour set 110 by 110.
    platform::Point size{50, 50};
    platform::Point row{2, 0};
    std::optional<platform::Point> loc = platform::Point{100, 100};
    platform::RefPtr<EngineTimer> timer;
    SwitchPuzzleGame::Sounds sounds;
    // Not a constructor argument: Swap turns it into a call of preventFinish().
    bool endless = false;
};
Next& next()
{
    static Next n;
    return n;
}

const platform::Class& picture()
{
    static const platform::Class& c = minigametest::pictureClass("SwapPicture_GD", 5, 5, 110, 110);
    return c;
}
const platform::Class& chooseSound()
{
    static const platform::Class& c = minigametest::soundClass("SwapChoose");
    return c;
}
const platform::Class& moveSound()
{
    static const platform::Class& c = minigametest::soundClass("SwapMove");
    return c;
}
const platform::Class& winSound()
{
    static const platform::Class& c = minigametest::soundClass("SwapWin");
    return c;
}

/// Starts itself on its own "screen_create", as the game's puzzle popups do.
class Swap : public SwitchPuzzleGame {
    PLATFORM_CLASS()
public:
    Swap()
        : SwitchPuzzleGame(nullptr, picture(), next().sliceNum, next().size, next().row, next().loc, next().timer,
                           next().sounds)
    {
        // This comes before the create event, so the judging done by start() already knows that
        // the game is endless.
        if (next().endless)
            preventFinish();
        addEventListener(ScreenEvent::CREATE, this, &Swap::onCreate);
    }

private:
    void onCreate(ScreenEvent&) { start(); }
};
PLATFORM_DEFINE_CLASS(Swap, "test::Swap", SwitchPuzzleGame::staticClass())

struct SwapPuzzleTest : minigametest::MinigameTest {
    // Puts the defaults back and drops the countdown while the platform of the base class is still
    // there.
    ~SwapPuzzleTest() override { next() = {}; }

    /// The piece on grid place k.
    static Part& at(const SwitchPuzzleGame& game, unsigned k)
    {
        // The shuffle separates a piece's place from its order in the list, so the place has to be
        // searched for. After a win the list is empty and the search throws.
        for (const auto& piece : game.parts())
            if (piece->currentIndex() == k)
                return piece.get();
        throw std::runtime_error("no piece on place " + std::to_string(k));
    }
    /// One swap that brings home the piece of the first place that holds a stranger.
    void fixOne(SwitchPuzzleGame& game)
    {
        // Places before k are already right and the swap leaves them alone, so each call lowers
        // the number of misplaced pieces by at least one. With pieces 2, 0, 1 on places 0, 1, 2,
        // the first call swaps 2 and 0 to give 0, 2, 1, and the second gives 0, 1, 2. On a solved
        // puzzle it does nothing.
        for (unsigned k = 0; k < game.parts().size(); ++k) {
            Part& here = at(game, k);
            if (here.solvedIndex() == k)
                continue;
            for (const auto& piece : game.parts())
                if (piece->solvedIndex() == k) {
                    Part& home = piece.get();
                    tap(here);
                    tap(home);
                    // The second tap may win and empty the list this loop walks, so the loop must
                    // not go on after it.
                    return;
                }
        }
    }
    // Gives 0 for a puzzle that was won too, because its list is empty.
    [[nodiscard]] static unsigned misplaced(const SwitchPuzzleGame& game)
    {
        unsigned n = 0;
        for (const auto& piece : game.parts())
            n += piece->currentIndex() != piece->solvedIndex();
        return n;
    }
};

TEST_F(SwapPuzzleTest, PiecesAreCutFromTheirPictureAreaAndStandOnTheirGridPlaces)
{
    next().sliceNum = 25;
    next().size = {110, 110};
    next().row = {5, 0};
    next().loc = platform::Point{365, 205};
    Swap& game = show<Swap>();
    ASSERT_EQ(game.parts().size(), 25u);

    // Place 7 is column 2, row 1. A piece's position is its top left corner: 365 + 2 * 110 = 585
    // and 205 + 110 = 315.
    EXPECT_EQ(at(game, 7).x(), 585);
    EXPECT_EQ(at(game, 7).y(), 315);
    for (const auto& piece : game.parts()) {
        auto& bitmap = dynamic_cast<platform::Bitmap&>(piece->getChildAt(0));
        const int c = int(piece->solvedIndex() % 5), r = int(piece->solvedIndex() / 5);
        // Points near two opposite corners must both have the area's colour, so a cut shifted by
        // more than a few pixels shows up.
        EXPECT_EQ(bitmap.bitmapData()->getPixel32(5, 5), areaColor(c, r)) << "piece " << piece->solvedIndex();
        EXPECT_EQ(bitmap.bitmapData()->getPixel32(105, 105), areaColor(c, r)) << "piece " << piece->solvedIndex();
        EXPECT_TRUE(piece->visible());
        EXPECT_TRUE(piece->buttonMode());
    }
    // What the player sees at place k is the picture area of the piece standing there.
    for (unsigned k : {0u, 7u, 24u}) {
        Part& piece = at(game, k);
        EXPECT_EQ(pixel(piece.x() + 55, piece.y() + 55),
                  areaColor(int(piece.solvedIndex() % 5), int(piece.solvedIndex() / 5)));
    }
}

TEST_F(SwapPuzzleTest, ColumnGridsRunTopToBottomFirst)
{
    next().sliceNum = 4;
    next().size = {110, 110};
    // A zero first number with a 2 in the second makes columns of two.
    next().row = {0, 2};
    next().loc = platform::Point{10, 20};
    Swap& game = show<Swap>();
    struct Case {
        unsigned place;
        double x, y;
        int column, row;
    };
    // Place 2 begins the second column: x is 10 + 110 = 120 and y is back at 20.
    for (const Case& c : {Case{1, 10, 130, 0, 1}, Case{2, 120, 20, 1, 0}, Case{3, 120, 130, 1, 1}}) {
        EXPECT_EQ(at(game, c.place).x(), c.x) << "place " << c.place;
        EXPECT_EQ(at(game, c.place).y(), c.y) << "place " << c.place;
        // The picture is cut in the same order as the places run, so piece 2 must show the area at
        // column 1, row 0.
        for (const auto& piece : game.parts())
            if (piece->solvedIndex() == c.place) {
                EXPECT_EQ(dynamic_cast<platform::Bitmap&>(piece->getChildAt(0)).bitmapData()->getPixel32(50, 50),
                          areaColor(c.column, c.row))
                    << "piece " << c.place;
            }
    }
}

TEST_F(SwapPuzzleTest, SwapsJudgeAndTheLastOneWinsASecondLater)
{
    next().sounds = {chooseSound(), moveSound(), winSound()};
    Swap& game = show<Swap>();
    ASSERT_GT(misplaced(game), 0u) << "this seed must not start solved";
    // Unlike a swap that wins, a start that leaves pieces misplaced is reported at once.
    EXPECT_EQ(heard->take(), Lines{"helper_change false"});

    // Every round brings at least one piece home, so four pieces need three rounds at most.
    while (!game.isSolved()) {
        const unsigned before = misplaced(game);
        fixOne(game);
        // The winning swap sends no change report; its only result is the one that comes a second
        // later.
        EXPECT_EQ(heard->take(), game.isSolved() ? Lines{} : Lines{"helper_change false"})
            << "from " << before << " misplaced";
    }
    EXPECT_TRUE(game.isSolved());
    EXPECT_TRUE(game.parts().empty()) << "pieces released";
    // The two steps add up to 1000 ms and show that the result is not sent early.
    platform.advance(980);
    EXPECT_EQ(heard->take(), Lines{});
    platform.advance(20);
    EXPECT_EQ(heard->take(), Lines{"helper_done 0"});
    EXPECT_TRUE(game.getSavedState().find("_solved")->asBool());
}

TEST_F(SwapPuzzleTest, ClickingOnePieceTwiceOnlySelectsAndDeselectsIt)
{
    next().sounds = {chooseSound(), moveSound(), winSound()};
    Swap& game = show<Swap>();
    // Drops the report from the start, so that the check at the end sees only what the clicks
    // cause.
    heard->take();
    Part& piece = at(game, 0);
    tap(piece);
    EXPECT_EQ(game.selected(), &piece);
    EXPECT_EQ(piece.filters(), std::vector{SwitchPuzzleGame::SELECTED_FILTER});
    EXPECT_EQ(&game.getChildAt(game.numChildren() - 1), &piece) << "the selected piece comes on top";
    tap(piece);
    EXPECT_EQ(game.selected(), nullptr);
    EXPECT_TRUE(piece.filters().empty());
    // Selecting plays the sound and deselecting adds none; at 5 seconds long, a second one would
    // still be counted.
    EXPECT_EQ(playing(), 1u) << "the choose sound once";
    EXPECT_EQ(heard->take(), Lines{});
    EXPECT_EQ(piece.currentIndex(), 0u);
}

// A fixture of its own, because the device kind is fixed when the platform is built.
struct SwapPuzzlePhoneTest : minigametest::MinigameTestOn<platform::DeviceKind::Android> {
    ~SwapPuzzlePhoneTest() override { next() = {}; }
};

TEST_F(SwapPuzzlePhoneTest, OnAPhoneTheSelectedPieceShowsABlueBorder)
{
    Swap& game = show<Swap>();
    Part& piece = SwapPuzzleTest::at(game, 0);
    tap(piece);
    ASSERT_EQ(&game.getChildAt(game.numChildren() - 1), &piece);
    EXPECT_NE(dynamic_cast<com::quorvane::display::Shade*>(&game.getChildAt(game.numChildren() - 2)), nullptr)
        << "its shade just below it";
    EXPECT_TRUE(piece.filters().empty());
    // The shade shows 2 px around the piece, in blue.
    EXPECT_EQ(pixel(piece.x() - 1, piece.y() + 25), 0xFF0000FFu);
    EXPECT_EQ(pixel(piece.x() + 5, piece.y() + 25), areaColor(0, 0)) << "the piece itself above it";
    tap(piece);
    EXPECT_EQ(pixel(piece.x() - 1, piece.y() + 25), 0xFF000000u) << "the border goes with the selection";
}

TEST_F(SwapPuzzleTest, AShuffleThatLeavesEveryPieceInPlaceWinsAtStart)
{
    // A single piece has nowhere else to go, so the shuffle is sure to leave the puzzle solved.
    next().sliceNum = 1;
    next().sounds = {chooseSound(), moveSound(), winSound()};
    Swap& game = show<Swap>();
    EXPECT_TRUE(game.isSolved());
    EXPECT_EQ(playing(), 1u) << "the win sound";
    EXPECT_EQ(heard->take(), Lines{});
    platform.advance(1000);
    EXPECT_EQ(heard->take(), Lines{"helper_done 0"});
}

TEST_F(SwapPuzzleTest, EndlessModeReportsACompletedPictureAndPlayGoesOn)
{
    next().endless = true;
    Swap& game = show<Swap>();
    ASSERT_GT(misplaced(game), 0u);
    heard->take();
    // The loop counts misplaced pieces because isSolved() stays false in endless mode.
    while (misplaced(game) > 0)
        fixOne(game);
    EXPECT_EQ(heard->take().back(), "helper_change true");
    EXPECT_FALSE(game.isSolved());
    EXPECT_TRUE(game.infinite());
    // The pieces were not released, so swapping two of them spoils the finished picture and is
    // judged again.
    tap(at(game, 0));
    tap(at(game, 1));
    EXPECT_EQ(heard->take(), Lines{"helper_change false"});
    platform.advance(2000);
    EXPECT_EQ(heard->take(), Lines{});
}

TEST_F(SwapPuzzleTest, ACountdownThatRunsOutLosesAndClicksStopWorking)
{
    next().sounds = {chooseSound(), moveSound(), winSound()};
    next().timer = platform::make<EngineTimer>(nullptr, EngineTimer::SECONDS, false, 30);
    EngineTimer& timer = *next().timer;
    Swap& game = show<Swap>();
    EXPECT_EQ(timer.parent(), &game) << "shown on top of the popup";
    heard->take();
    platform.advance(29000);
    EXPECT_EQ(heard->take(), Lines{});
    platform.advance(1000);
    EXPECT_EQ(heard->take(), Lines{"helper_lose 0"});
    // The pieces are still listed after a loss; it is their clicks that must do nothing, neither
    // selecting nor playing a sound.
    tap(at(game, 0));
    tap(at(game, 1));
    EXPECT_EQ(game.selected(), nullptr);
    EXPECT_EQ(playing(), 0u);
    EXPECT_EQ(heard->take(), Lines{});
}

TEST_F(SwapPuzzleTest, ARestoredSolvedPuzzleCutsNothing)
{
    // show() would make and load the popup in one go. The saved state has to go in between, since
    // loading starts the puzzle.
    Swap& game = dynamic_cast<Swap&>(view->getScreen(&Swap::staticClass()));
    platform::Record saved;
    saved["_solved"] = true;
    game.loadSavedState(saved);
    view->loadScreen(&Swap::staticClass());
    EXPECT_TRUE(game.isSolved());
    EXPECT_TRUE(game.parts().empty());
}

TEST_F(SwapPuzzleTest, TheInventoryHidesWhileTheMinigameShows)
{
    struct Bar : platform::Object {
        std::vector<std::string> seen;
    };
    auto bar = platform::make<Bar>();
    Swap& game = dynamic_cast<Swap&>(view->getScreen(&Swap::staticClass()));
    for (auto type : {"hide_inventory", "show_inventory"})
        game.addEventListener(type, &*bar, [bar = &*bar](platform::Event& e) { bar->seen.push_back(e.type()); });
    // The listeners were added once, so the third entry also shows that the view brings back the
    // same popup after unloading it.
    view->loadScreen(&Swap::staticClass());
    view->unloadScreen();
    view->loadScreen(&Swap::staticClass());
    EXPECT_EQ(bar->seen, (std::vector<std::string>{"hide_inventory", "show_inventory", "hide_inventory"}));
}

} // namespace

namespace {

TEST_F(SwapPuzzleTest, ADestroyedPuzzleDropsItsPiecesAndCountdown)
{
    next().timer = platform::make<EngineTimer>(nullptr, EngineTimer::SECONDS, false, 30);
    EngineTimer& timer = *next().timer;
    Swap& game = show<Swap>();
    heard->take();
    game.destroy();
    EXPECT_TRUE(game.parts().empty());
    // One second more than the countdown has, so a timer still running would have reported a loss.
    platform.advance(31000);
    EXPECT_EQ(timer.time(), 30u) << "stopped";
    EXPECT_EQ(heard->take(), Lines{});
}

} // namespace
