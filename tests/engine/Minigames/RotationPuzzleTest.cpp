/*
 * Drives a picture puzzle whose pieces are turned upright by clicks, from its layout to winning,
 * losing and being destroyed. The view makes a popup from its class alone, so a test first writes
 * the constructor arguments into the shared next() and then calls show(). That builds a Rotation
 * from them, and loading it fires the create event on which it starts. Taps and advanced time then
 * play the game, while heard collects the results it sends. The fixture's destructor resets
 * next(), so settings must be made anew in each test.
 */
#include "engine/Minigames/MinigameFixture.h"
#include "engine/SquareRotationMinigame/Part.h"
#include "engine/SquareRotationMinigame/SquareRotationGame.h"
#include "engine/display/EngineTimer.h"
#include "engine/display/events/ScreenEvent.h"
#include "platform/display/Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using com::quorvane::display::EngineTimer;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::SquareRotationMinigame::Part;
using com::quorvane::SquareRotationMinigame::SquareRotationGame;
using minigametest::areaColor;
using Lines = std::vector<std::string>;

namespace {

// The defaults give four pieces, two to a row, with the grid's corner at (100, 100), no countdown
// and no sounds.
struct Next {
    unsigned sliceNum = 4;
    platform::Point row{2, 0};
    std::optional<platform::Point> loc = platform::Point{100, 100};
    platform::RefPtr<EngineTimer> timer;
    SquareRotationGame::Sounds sounds;
};
Next& next()
{
    static Next n;
    return n;
}

// The function static registers the class once, however many tests ask for it. The picture is 800
// by 500, so 40 pieces of 100 by 100 cover it with one area colour to a piece.
const platform::Class& picture()
{
    static const platform::Class& c = minigametest::pictureClass("RotationPicture_GD", 8, 5, 100, 100);
    return c;
}
const platform::Class& turnSound()
{
    static const platform::Class& c = minigametest::soundClass("RotationTurn");
    return c;
}
const platform::Class& winSound()
{
    static const platform::Class& c = minigametest::soundClass("RotationWin");
    return c;
}

class Rotation : public SquareRotationGame {
    PLATFORM_CLASS()
public:
    Rotation()
        : SquareRotationGame(nullptr, picture(), next().sliceNum, {100, 100}, next().row, next().loc, next().timer,
                             next().sounds)
    {
        // The listener has to be in place before the view loads the popup, or the puzzle would
        // never start.
        addEventListener(ScreenEvent::CREATE, this, &Rotation::onCreate);
    }

private:
    void onCreate(ScreenEvent&) { start(); }
};
PLATFORM_DEFINE_CLASS(Rotation, "test::Rotation", SquareRotationGame::staticClass())

struct RotationPuzzleTest : minigametest::MinigameTest {
    // This runs before the base class takes the platform down, so the countdown held in next() is
    // let go while the platform still exists.
    ~RotationPuzzleTest() override { next() = {}; }

    [[nodiscard]] static unsigned crooked(const SquareRotationGame& game)
    {
        unsigned n = 0;
        for (const auto& piece : game.parts())
            n += piece->turn() != 0;
        return n;
    }
};

TEST_F(RotationPuzzleTest, PiecesTurnAboutTheirCentresOnTheirGridPlaces)
{
    next().sliceNum = 40;
    next().row = {8, 0};
    next().loc = platform::Point{240, 230};
    Rotation& game = show<Rotation>();
    ASSERT_EQ(game.parts().size(), 40u);
    // Piece 9 is in column 1, row 1. Its position is its centre: 240 + 100 + 50 = 390 across and
    // 230 + 100 + 50 = 380 down.
    EXPECT_EQ(game.parts()[9]->x(), 390);
    EXPECT_EQ(game.parts()[9]->y(), 380);
    for (unsigned k = 0; k < 40; ++k) {
        Part& piece = game.parts()[k].get();
        EXPECT_LE(piece.turn(), 3u);
        // Adding 360 first brings a negative rotation into range: -90 becomes 270, which is three
        // quarter turns.
        EXPECT_EQ(std::fmod(piece.rotation() + 360, 360), piece.turn() * 90.0) << "clockwise quarters";
        auto& bitmap = dynamic_cast<platform::Bitmap&>(piece.getChildAt(0));
        EXPECT_EQ(bitmap.x(), -50);
        EXPECT_EQ(bitmap.y(), -50);
        EXPECT_EQ(bitmap.bitmapData()->getPixel32(50, 50), areaColor(int(k % 8), int(k / 8)));
        // A piece of one colour shows it around its centre, whichever way it is turned.
        EXPECT_EQ(pixel(piece.x() + 30, piece.y() - 30), areaColor(int(k % 8), int(k / 8))) << "piece " << k;
    }
}

TEST_F(RotationPuzzleTest, EachClickTurnsAQuarterAndTheUprightPuzzleWinsASecondLater)
{
    next().sounds = {turnSound(), winSound()};
    Rotation& game = show<Rotation>();
    ASSERT_GT(crooked(game), 0u) << "this seed must not start upright";
    EXPECT_EQ(heard->take(), Lines{}) << "start does not judge";

    // A win empties the game's own list, so this copy keeps the pieces alive for the checks after
    // it.
    std::vector<platform::Ref<Part>> pieces = game.parts();
    Part* last = nullptr;
    for (const auto& piece : pieces)
        if (piece->turn() != 0)
            last = &piece.get();
    for (const auto& piece : pieces) {
        // A piece at turn 3 needs one click and an upright one none. The last crooked piece stops
        // one click short, at turn 3; its count is at least 1 before the decrement, so it cannot
        // wrap.
        unsigned clicks = (4 - piece->turn()) % 4;
        if (&piece.get() == last)
            --clicks;
        const unsigned before = piece->turn();
        for (unsigned i = 0; i < clicks; ++i)
            tap(piece.get());
        EXPECT_EQ(piece->turn(), &piece.get() == last ? 3u : 0u) << "from " << before;
    }
    EXPECT_EQ(heard->take(), Lines{});
    // Test sounds last 5 seconds, so after 6 the count below holds only what the winning click
    // starts.
    platform.advance(6000);
    ASSERT_EQ(playing(), 0u);

    tap(*last);
    EXPECT_EQ(last->turn(), 0u);
    EXPECT_EQ(last->rotation(), 0);
    EXPECT_EQ(playing(), 2u) << "the turn and then the win sound";
    EXPECT_TRUE(game.parts().empty());
    EXPECT_FALSE(last->buttonMode());
    tap(*last);
    EXPECT_EQ(last->turn(), 0u) << "released pieces no longer turn";
    EXPECT_EQ(heard->take(), Lines{});
    platform.advance(1000);
    EXPECT_EQ(heard->take(), Lines{"helper_done 0"});
    EXPECT_FALSE(game.isSolved()) << "the rotation puzzle keeps no solved flag";
}

TEST_F(RotationPuzzleTest, ACountdownThatRunsOutLosesAndPiecesNoLongerTurn)
{
    next().timer = platform::make<EngineTimer>(nullptr, EngineTimer::SECONDS, false, 10);
    Rotation& game = show<Rotation>();
    platform.advance(9000);
    EXPECT_EQ(heard->take(), Lines{});
    platform.advance(1000);
    EXPECT_EQ(heard->take(), Lines{"helper_lose 0"});
    // Losing keeps the pieces in the list, unlike winning, so one can still be fetched and tapped.
    Part& piece = game.parts()[0].get();
    const unsigned turn = piece.turn();
    tap(piece);
    EXPECT_EQ(piece.turn(), turn);
    EXPECT_FALSE(piece.buttonMode());
    platform.advance(2000);
    EXPECT_EQ(heard->take(), Lines{});
}

} // namespace

namespace {

TEST_F(RotationPuzzleTest, ADestroyedPuzzleDropsItsPiecesAndCountdown)
{
    next().timer = platform::make<EngineTimer>(nullptr, EngineTimer::SECONDS, false, 10);
    EngineTimer& timer = *next().timer;
    Rotation& game = show<Rotation>();
    Part& piece = game.parts()[0].get();
    game.destroy();
    EXPECT_TRUE(game.parts().empty());
    EXPECT_FALSE(piece.buttonMode());
    const unsigned turn = piece.turn();
    tap(piece);
    EXPECT_EQ(piece.turn(), turn);
    platform.advance(11000);
    // The countdown would have run out after 10 of these 11 seconds. The reference stays valid
    // because next() still holds the timer.
    EXPECT_EQ(timer.time(), 10u) << "stopped";
    EXPECT_EQ(heard->take(), Lines{});
}

} // namespace
