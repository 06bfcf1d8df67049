// A new game played by taps alone on a simulated phone, from the first launch through the tutorial,
// every room with its side content and every map stop, to the final screen; then the save must
// hold the finished game, every achievement must be unlocked, and nothing may have failed or gone
// missing on the way.

#include "Phone.h"
#include "Player.h"
#include "RoomSolver.h"

#include "engine/display/View.h"
#include "engine/support/TraceCapture.h"
#include "game/registry/ENUM.h"
#include "game/registry/LevelTable.h"
#include "platform/services/GameServicesSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using gameplay::phone;
using Runequay::LevelRow;
using Runequay::LevelTable;
using shots::Player;

constexpr unsigned SEED = 11;
using shots::RoomSolver;

std::string shownScreen()
{
    const platform::Class* shown = com::quorvane::display::View::currentScreenClass();
    return shown ? shown->simpleName() : "none";
}

/// What went wrong on the way: an uncaught error, an asset that failed, a sound or text not found.
bool isFault(std::string_view line)
{
    return line.starts_with("Error") || line.starts_with("WARNING: ") ||
           line.find("has not been loaded") != line.npos || line.starts_with("AssetManagerWrapper.loadQueueError");
}

class WholeGame : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(storage); }

    /// The room's side content, its keypad and its word, up to the level-solved popup or the
    /// tutorial's last bubble.
    void solve(const LevelRow& row)
    {
        player->awaitScreen(row.room, 20000);
        player->platform().advance(1000);
        solver->sideContent(row);
        solver->openKeypad(row);
        player->type(row.word);
    }

    /// After a win: past the level-solved popup and, where the road reaches a new setting, the map.
    void moveOn(const LevelRow& row)
    {
        // The last door leads straight to the final screen.
        if (row.level == LevelTable::rows().back().level)
            return;
        player->await(
            "the level-solved popup of level " + std::to_string(row.level),
            [&] { return player->shownOfClass("Puwinlevel_GD") != nullptr; }, 20000);
        player->platform().advance(500);
        player->tapShown("closebtn");
        const LevelRow& next = LevelTable::row(row.level + 1);
        player->await(
            "the next room or the map after level " + std::to_string(row.level),
            [&] {
                const std::string shown = shownScreen();
                return shown == "MapNew" || shown == next.room;
            },
            30000);
        if (shownScreen() == "MapNew")
            passTheMap();
    }

    void passTheMap()
    {
        ++mapStops;
        player->await(
            "the map's Go button", [&] { return player->shownOfClass("Gobtn_GD") != nullptr; }, 30000);
        player->platform().advance(300);
        player->tapClass("Gobtn_GD");
    }

    const fs::path storage = fs::temp_directory_path() / ("rq-wholegame-" + std::to_string(::getpid()));
    enginetest::TraceCapture traces;
    std::unique_ptr<Player> player;
    std::unique_ptr<RoomSolver> solver;
    int mapStops = 0;
};

TEST_F(WholeGame, ANewGameByTapsFromTheTutorialToTheFinalScreen)
{
    fs::remove_all(storage);
    player = std::make_unique<Player>(phone(storage, SEED));
    solver = std::make_unique<RoomSolver>(*player, [](std::string_view) {});
    player->awaitMenu();
    player->platform().advance(500);
    // Signed in, so that the achievements count.
    player->tapShown("Sign in");
    player->platform().advance(1000);
    ASSERT_TRUE(platform::GameServicesSandbox::current().signedIn());
    player->tapShown("startbtn");

    const LevelRow& tutorial = LevelTable::row(0);
    solve(tutorial);
    player->await("the tutorial's last bubble", [&] { return player->shownOfClass("Tutorialcover_GD") != nullptr; });
    player->tapClass("Tutorialcover_GD");
    player->awaitScreen("MapNew", 20000);
    passTheMap();
    for (const LevelRow& row : LevelTable::rows()) {
        if (row.level == 0)
            continue;
        SCOPED_TRACE("level " + std::to_string(row.level) + " " + std::string(row.room));
        solve(row);
        moveOn(row);
    }
    player->awaitScreen("Finalscreen", 20000);

    const unsigned last = LevelTable::rows().back().level;
    EXPECT_EQ(Runequay::ENUM::currentLevel(), last + 2) << "the save names no level left to play";
    EXPECT_EQ(Runequay::ENUM::levelReached(), last + 2);
    EXPECT_EQ(mapStops, int(Runequay::ENUM::SHOW_MAP_ON.size())) << "a stop before each block of rooms";
    const auto& unlocked = platform::GameServicesSandbox::current().unlocked();
    int achievements = 0;
    for (unsigned level = 0; level <= last; ++level)
        if (std::optional<std::string_view> id = Runequay::ENUM::achievementFor(level)) {
            ++achievements;
            EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), *id), unlocked.end()) << "level " << level;
        }
    EXPECT_EQ(achievements, 11);
    std::vector<std::string> faults;
    std::copy_if(traces.lines.begin(), traces.lines.end(), std::back_inserter(faults), isFault);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();

    // The file, read by a fresh start, holds a finished game: Play opens the final screen.
    solver.reset();
    player.reset();
    player = std::make_unique<Player>(phone(storage, SEED));
    player->awaitMenu();
    player->platform().advance(500);
    player->tapShown("startbtn");
    player->awaitScreen("Finalscreen", 20000);
}

} // namespace
