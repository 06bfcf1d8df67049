// Entering rooms: through the map or not, only once their pictures are in, never after the
// game has moved on, and letting go of the pictures that are no longer shown.

#include "RegistryFixture.h"

#include "engine/utils/AssetManagerWrapper.h"

#include <algorithm>

using com::quorvane::utils::AssetManagerWrapper;
using registrytest::notes;
using Runequay::ENUM;
using Runequay::LevelTable;

namespace {

// In play, ENUM's current level is one above the row of the room shown: the tutorial, row 0, goes
// with level 1. The tests pass row numbers to room and resumeAt, and compare currentLevel with the
// higher number.
struct LevelFlow : registrytest::RegistryFixture {
    /// Memory in the menu state for that displayed level, as after a launch.
    void resumeAt(unsigned level)
    {
        // resumeAt(16) stores 17. Loading takes one off, so memory holds 16, and the next
        // nextLevel raises it to 17 and enters the room of row 16.
        platform::Record r;
        r["_currentLevel"] = platform::Value(level + 1);
        r["_levelReached"] = platform::Value(level + 1);
        ENUM::loadSavedState(platform::Value(r));
    }
    static std::string room(unsigned level) { return std::string(LevelTable::row(level).room); }
    // Compares whole paths, folder and extension included, unlike held, which takes the bare name
    // of a picture.
    static bool queued(const std::string& path)
    {
        const auto& all = AssetManagerWrapper::queuedPaths();
        return std::find(all.begin(), all.end(), path) != all.end();
    }
    // The map has no end of its own here, so unloading it stands for the player leaving it, and
    // the run lets the room's pictures load. A failed assertion returns from this helper alone;
    // the calling test goes on.
    void finishMap()
    {
        ASSERT_EQ(shown(), "MapNew");
        view->unloadScreen();
        run(100);
    }
};

} // namespace

TEST_F(LevelFlow, TheFirstPlayEntersTheTutorialOnceItsPicturesAreIn)
{
    ENUM::nextLevel(true);
    // No time has passed yet, so the pictures are queued but not in, and no screen may be shown.
    EXPECT_EQ(shown(), "none") << "entered before its pictures were loaded";
    EXPECT_TRUE(queued("bgs/0_TutorialRoom.jpg"));
    EXPECT_TRUE(queued("hints/TutorialRoom_solve.jpg"));
    run(100);
    EXPECT_EQ(shown(), "TutorialRoom");
    EXPECT_EQ(savedField("_currentLevel"), 1);
    EXPECT_TRUE(held("0_TutorialRoom"));
}

TEST_F(LevelFlow, AMapStopIsReachedThroughTheMapAndTheRoomFollowsIt)
{
    ENUM::nextLevel(true);
    run(100);
    // Called without the argument, the step from the tutorial to row 1 goes by way of the map.
    ENUM::nextLevel();
    run(100);
    for (const char* path : {"map/rest/Map-1.jpg", "map/Map-bg.jpg", "map/Map-slide.jpg"})
        EXPECT_TRUE(queued(path)) << path;
    EXPECT_TRUE(held("Map-bg"));
    finishMap();
    EXPECT_EQ(shown(), room(1));
    // Both the map's pictures and those of the room before it must be let go by the time the new
    // room stands.
    for (const char* picture : {"Map-1", "Map-bg", "Map-slide"})
        EXPECT_FALSE(held(picture)) << picture << " outlives the map";
    EXPECT_FALSE(held("0_TutorialRoom")) << "the room left keeps its pictures";
    EXPECT_TRUE(held("1_" + room(1)));
    EXPECT_EQ(ENUM::getCurrentLevelIndex(), 0);
}

TEST_F(LevelFlow, ResumingAtAMapStopGoesStraightIn)
{
    // Row 16 is a map stop too, but resuming there skips the map. The count of "map" notes proves
    // that no map was even built.
    resumeAt(16);
    ENUM::nextLevel(true);
    run(100);
    EXPECT_EQ(shown(), room(16));
    EXPECT_EQ(std::count(notes().begin(), notes().end(), "map"), 0);
    for (const char* path : {"map/rest/Map-16.jpg", "map/Map-bg.jpg", "map/Map-slide.jpg"})
        EXPECT_FALSE(queued(path)) << path << ", which only the map shows, is loaded for a room";
}

TEST_F(LevelFlow, TheStopAt161ShowsThePictureOf41)
{
    // Resuming one row earlier makes the next step arrive at 161 from a room, which is what brings
    // the map up.
    resumeAt(160);
    ENUM::nextLevel(true);
    run(100);
    ENUM::nextLevel();
    run(100);
    EXPECT_TRUE(queued("map/rest/Map-41.jpg"));
    EXPECT_FALSE(queued("map/rest/Map-161.jpg"));
    finishMap();
    EXPECT_EQ(shown(), room(161));
}

TEST_F(LevelFlow, QuittingOnTheMapBuildsNoRoomAndLeavesNoPicture)
{
    ENUM::nextLevel(true);
    run(100);
    ENUM::nextLevel();
    run(100);
    ASSERT_EQ(shown(), "MapNew");
    // Cleared here, so that a note found later can come only from what is built after the quit.
    notes().clear();
    // The level goes down from 2 to 1 before the view is destroyed, so resuming enters row 1
    // again.
    ENUM::decreaseLevelUponExitToMenu();
    view->destroy();
    run(100);
    EXPECT_EQ(notes(), std::vector<std::string>{}) << "a room was built in the dying view";
    EXPECT_FALSE(held("Map-1"));
    EXPECT_EQ(ENUM::currentLevel(), 1u);
}

TEST_F(LevelFlow, AChosenLevelIsEnteredWithoutTheMapUnlessTheGameEndsFirst)
{
    ENUM::nextLevel(true);
    run(100);
    // Level 41 is a map stop as well, yet choosing it goes straight to the room. The level reached
    // becomes 41 + 1 = 42.
    ENUM::specificLevel(41);
    run(100);
    EXPECT_EQ(shown(), room(41));
    EXPECT_EQ(ENUM::levelReached(), 42u);
    EXPECT_FALSE(held("0_TutorialRoom"));

    ENUM::specificLevel(7);
    // The level is lowered before any time passes, so the pictures for room 7 arrive when the game
    // has already moved on. Their completion must build nothing.
    ENUM::decreaseLevelUponExitToMenu();
    notes().clear();
    run(100);
    EXPECT_EQ(notes(), std::vector<std::string>{}) << "a stale completion entered a room";
}

TEST_F(LevelFlow, StepsOutOfRangeAreUndone)
{
    ENUM::nextLevel(true);
    run(100);
    // From the first room there is no earlier one, so the level must return to 1 and the tutorial
    // stay.
    ENUM::prevLevel(true);
    run(100);
    EXPECT_EQ(ENUM::currentLevel(), 1u);
    EXPECT_EQ(shown(), "TutorialRoom");

    resumeAt(200);
    ENUM::nextLevel(true);
    run(100);
    // Row 200 is the last, held as level 201. The step beyond it is undone for the current level,
    // but the level reached still stands at 202.
    ENUM::nextLevel(true);
    run(100);
    EXPECT_EQ(ENUM::currentLevel(), 201u);
    EXPECT_EQ(ENUM::levelReached(), 202u);
    EXPECT_EQ(shown(), room(200));
}
