// The level select played by taps: which page opens, what each button shows and takes, paging
// to the end, and entering a chosen level only once its pictures are in and the game goes on.

#include "ScreensLaunch.h"

#include "game/registry/ENUM.h"
#include "game/registry/LevelTable.h"
#include "game/screens/Levelselect.h"
#include "platform/display/MovieClip.h"

#include <gtest/gtest.h>

namespace screentest {
namespace {

using Runequay::ENUM;
using Runequay::Levelselect;

struct SelectGame : Launch {
    /// A game resumed at that level (the one played), with that furthest level reached.
    SelectGame(unsigned playing, unsigned furthest)
    {
        resumeAt(playing + 1, furthest + 1);
        play();
        open(Levelselect::staticClass());
    }
    Levelselect& select() { return *panel<Levelselect>(); }
    /// Each shown level's frame, "n:frame", and whether it takes a tap.
    std::string page()
    {
        std::string out;
        for (auto& button : select().levelButtons()) {
            auto& clip = dynamic_cast<platform::MovieClip&>(button.get());
            out += button->name().substr(3) + ":" + std::to_string(clip.currentFrame()) +
                   (clip.mouseEnabled() ? "" : "x") + " ";
        }
        return out;
    }
    [[nodiscard]] bool arrowOn(const char* name) { return shown(name) != nullptr; }
};

TEST(Levelselect, ANewGameShowsTheFirstPageLockedWithOnlyTheRightArrow)
{
    SelectGame game(0, 0);
    EXPECT_EQ(game.select().pageStart(), 1u);
    EXPECT_EQ(game.page(), "1:1x 2:1x 3:1x 4:1x 5:1x 6:1x 7:1x 8:1x 9:1x 10:1x 11:1x 12:1x ");
    EXPECT_FALSE(game.arrowOn("leftbtn"));
    EXPECT_TRUE(game.arrowOn("rightbtn"));
}

TEST(Levelselect, LevelsBelowTheFurthestAreSolvedItIsCurrentAndThoseBeyondAreLocked)
{
    SelectGame game(3, 5);
    EXPECT_EQ(game.page(), "1:4 2:4 3:4 4:4 5:2 6:1x 7:1x 8:1x 9:1x 10:1x 11:1x 12:1x ");
}

TEST(Levelselect, OpensOnThePageOfTheLevelPlayed)
{
    for (auto [playing, start] : {std::pair{1u, 1u}, {12u, 1u}, {13u, 13u}, {24u, 13u}, {200u, 193u}}) {
        SelectGame game(playing, 200);
        EXPECT_EQ(game.select().pageStart(), start) << "playing " << playing;
    }
}

TEST(Levelselect, TheLastPagesPageAndLayOutThreeRowsOfFourThenTwo)
{
    SelectGame game(180, 201);
    ASSERT_EQ(game.select().pageStart(), 169u);
    game.tapShown("rightbtn");
    EXPECT_EQ(game.select().pageStart(), 181u);
    EXPECT_TRUE(game.arrowOn("rightbtn"));
    game.tapShown("rightbtn");
    EXPECT_EQ(game.select().pageStart(), 193u);
    EXPECT_FALSE(game.arrowOn("rightbtn"));
    ASSERT_EQ(game.select().levelButtons().size(), 8u);
    std::string places;
    for (auto& b : game.select().levelButtons())
        places += std::to_string(int(b->x())) + "," + std::to_string(int(b->y())) + " ";
    EXPECT_EQ(places, "376,233 518,233 660,233 801,233 376,363 518,363 660,363 801,363 ");
    game.tapShown("leftbtn");
    EXPECT_EQ(game.select().pageStart(), 181u);
}

TEST(Levelselect, AChosenLevelIsEnteredWithoutTheMapOnceItsPicturesAreIn)
{
    SelectGame game(20, 30);
    // Level 16 is a map stop; a chosen level goes straight into its room.
    game.tap(*game.shown("lvl16"));
    EXPECT_FALSE(game.panel<Levelselect>());
    game.p.advance(100);
    EXPECT_EQ(game.shownScreen(), std::string(Runequay::LevelTable::row(16).room));
    EXPECT_EQ(ENUM::currentLevel(), 17u);
    EXPECT_EQ(ENUM::levelReached(), 31u);
}

TEST(Levelselect, ALevelChosenJustBeforeTheGameEndsIsNotEnteredAfterIt)
{
    SelectGame game(20, 30);
    platform::DisplayObject& button = *game.shown("lvl14");
    platform::Rectangle r = button.getBounds(nullptr);
    game.p.pointerDown(r.x + 5, r.y + 5);
    game.p.pointerUp(r.x + 5, r.y + 5);
    // Back and its confirmation come before the chosen room's pictures are in.
    game.quitToMenu();
    EXPECT_TRUE(game.menuShown());
    EXPECT_EQ(game.shownScreen(), "none");
}

} // namespace
} // namespace screentest
