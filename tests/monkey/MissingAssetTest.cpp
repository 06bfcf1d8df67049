// The game over a copy of its application folder that lacks one file, or holds it damaged. Where
// something can stand in (a picture of a room, a sound, a font) the game traces the file and plays
// on; otherwise it stops with one line that names the file, and never waits for it forever.

#include "Player.h"

#include "engine/support/TraceCapture.h"
#include "platform/core/Value.h"
#include "platform/io/AmfWriter.h"
#include "platform/io/Deflate.h"
#include "platform/io/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using shots::Player;

const fs::path ASSETS = fs::path(RQ_FONTS_DIR).parent_path();

enum class Harm { Missing, Damaged };
enum class Outcome { PlaysOn, Stops };

struct Case {
    const char* file;
    Harm harm;
    Outcome outcome;
    /// What the trace must name when the game plays on; the file's name when empty.
    const char* traced = "";
};

const Case CASES[]{
    {"graphics/index.json", Harm::Missing, Outcome::Stops},
    {"graphics/index.json", Harm::Damaged, Outcome::Stops},
    {"graphics/Menu.json", Harm::Missing, Outcome::Stops},
    {"graphics/Menu/1.png", Harm::Damaged, Outcome::Stops},
    {"graphics/Orange.json", Harm::Damaged, Outcome::Stops},
    {"Mainbg.jpg", Harm::Missing, Outcome::Stops},
    {"Logo.png", Harm::Damaged, Outcome::Stops},
    // A room without its picture is built without it.
    {"bgs/1_Orange.jpg", Harm::Missing, Outcome::PlaysOn},
    {"bgs/1_Orange.jpg", Harm::Damaged, Outcome::PlaysOn},
    {"Music.mp3", Harm::Damaged, Outcome::PlaysOn},
    {"hudhit.mp3", Harm::Missing, Outcome::PlaysOn},
    {"snds/barebones/keypad_click.mp3", Harm::Damaged, Outcome::PlaysOn},
    // Another face stands in for a font.
    {"fonts/Quicksand-Bold.ttf", Harm::Missing, Outcome::PlaysOn, "Quicksand"},
    {"fonts/Vollkorn-Regular.ttf", Harm::Damaged, Outcome::PlaysOn},
};

/// The application folder as links to the real one, with the one file harmed.
fs::path harmedCopy(const Case& c, const fs::path& dir)
{
    fs::remove_all(dir);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ASSETS)) {
        const fs::path copy = dir / fs::relative(entry.path(), ASSETS);
        if (entry.is_directory())
            fs::create_directories(copy);
        else
            fs::create_symlink(fs::absolute(entry.path()), copy);
    }
    const fs::path target = dir / c.file;
    fs::remove_all(target);
    if (c.harm == Harm::Damaged) {
        // The start of the real file and nothing more, as an interrupted copy leaves it.
        std::ifstream in(ASSETS / c.file, std::ios::binary);
        std::string head(64, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(target, std::ios::binary).write(head.data(), in.gcount());
    }
    return dir;
}

/// A storage whose game stands at that level, past the tutorial and the sign-in question.
fs::path storageAtLevel(const fs::path& dir, int level = 1)
{
    fs::remove_all(dir);
    fs::create_directories(dir);
    platform::Record registry;
    registry["_firstLoad"] = platform::Value(false);
    registry["_diamonds"] = platform::Value(100);
    registry["_currentLevel"] = platform::Value(level + 1);
    registry["_levelReached"] = platform::Value(level + 1);
    platform::Record file;
    file["Runequay::ENUM"] = platform::Value(std::move(registry));
    EXPECT_TRUE(platform::writeFileAtomic(
        dir / "save.dat", platform::deflateRaw(platform::AmfWriter::encode(platform::Value(std::move(file))))));
    return dir;
}

/// Into level 1 and its keypad, and out again: the way every player goes first.
void playLevelOne(Player& player)
{
    player.awaitMenu();
    player.platform().advance(1000);
    player.tapShown("startbtn");
    player.awaitScreen("Orange");
    player.platform().advance(1500);
    player.tapClass("Keypadhit_GD");
    player.await("the keypad", [&] { return player.shown("closebtn") != nullptr; });
    player.platform().advance(500);
    player.tapShown("closebtn");
    player.platform().advance(1000);
}

TEST(MissingAsset, EachFileTracedAndPlayedOnOrStoppedWithItsName)
{
    int row = 0;
    for (const Case& c : CASES) {
        const std::string what = std::string(c.file) + (c.harm == Harm::Missing ? " missing" : " damaged");
        SCOPED_TRACE(what);
        const fs::path base = fs::temp_directory_path() / ("runequay-asset-" + std::to_string(row++));
        platform::Options o;
        o.device = platform::DeviceKind::Android;
        o.assetsDir = harmedCopy(c, base / "assets").string();
        o.dataDir = storageAtLevel(base / "storage").string();
        o.seed = 3;

        enginetest::TraceCapture traces;
        std::string stopped;
        std::vector<std::string> uncaught;
        try {
            Player player(o);
            playLevelOne(player);
            uncaught = player.platform().loop().uncaughtErrors();
        } catch (const std::exception& e) {
            stopped = e.what();
        }
        fs::remove_all(base);
        if (c.outcome == Outcome::Stops) {
            EXPECT_NE(stopped.find(c.file), std::string::npos) << "stopped with: " << stopped;
            continue;
        }
        EXPECT_EQ(stopped, "");
        EXPECT_EQ(uncaught, std::vector<std::string>{});
        const std::string name = *c.traced ? c.traced : fs::path(c.file).filename().string();
        EXPECT_TRUE(std::ranges::any_of(traces.lines, [&](const std::string& l) {
            return l.find(name) != std::string::npos;
        })) << "nothing in the trace names the file";
    }
}

TEST(MissingAsset, ALevelNotDrawnYetStopsWithItsBackgroundsName)
{
    // Level 1 as a level not drawn yet: neither its picture nor its graphic is in the folder.
    const fs::path base = fs::temp_directory_path() / "runequay-asset-undrawn";
    const fs::path assets = harmedCopy({"bgs/1_Orange.jpg", Harm::Missing, Outcome::Stops}, base / "assets");
    fs::remove(assets / "graphics/index.json");
    nlohmann::json index = nlohmann::json::parse(std::ifstream(ASSETS / "graphics/index.json"));
    index.erase("Orange_GD");
    std::ofstream(assets / "graphics/index.json") << index.dump();

    platform::Options o;
    o.device = platform::DeviceKind::Android;
    o.assetsDir = assets.string();
    o.dataDir = storageAtLevel(base / "storage").string();
    std::string stopped;
    try {
        Player player(o);
        player.awaitMenu();
        player.platform().advance(1000);
        player.tapShown("startbtn");
        player.awaitScreen("Orange", 30000);
    } catch (const std::exception& e) {
        stopped = e.what();
    }
    EXPECT_NE(stopped.find("bgs/1_Orange.jpg"), std::string::npos) << "stopped with: " << stopped;
    fs::remove_all(base);
}

} // namespace
