// The level table against the baked rooms: every room drawn in art/rooms belongs to a level, every
// level is drawn, and each has the pictures and graphics that its row and its kind of room name.

#include "ArtFixture.h"

#include "game/kinds/SafeContent.h"
#include "game/kinds/SafeRoom.h"
#include "game/rooms/PropContent.h"
#include "game/rooms/PropRoom.h"

#include <vector>

namespace {

namespace fs = std::filesystem;
using Runequay::LevelRow;
using Runequay::LevelTable;

const fs::path ROOMS = fs::path(RQ_SOURCE_DIR) / "art/rooms";

bool drawn(const LevelRow& row) { return fs::exists(ROOMS / (std::string(row.room) + ".svg")); }

/// The graphics that the level's room is built from, beside its scene.
std::vector<std::string> graphicsOf(const LevelRow& row)
{
    std::vector<std::string> names{std::string(row.door), std::string(row.hotspot())};
    // The tutorial's keypad is a class of its own, made on the common keypad graphics.
    if (row.level > 0)
        names.push_back(row.keypadClass());
    if (Runequay::PropRoom::hasProps(row)) {
        const Runequay::PropContent& p = Runequay::PropContent::of(row.level);
        for (std::string_view name : {p.prop, p.second})
            if (!name.empty())
                names.emplace_back(name);
    }
    if (Runequay::SafeRoom::holds(row)) {
        const Runequay::SafeContent& s = Runequay::SafeContent::of(row.level);
        for (std::string_view name : {s.safe, s.guide, s.prop, s.clue})
            if (!name.empty())
                names.emplace_back(name);
        if (!s.guide.empty())
            names.push_back(s.guidePicture());
    }
    return names;
}

struct RoomArt : arttest::ArtFixture {};

TEST_F(RoomArt, EveryDrawnRoomIsALevelsAndHoldsWhatItsRowNames)
{
    for (const fs::directory_entry& e : fs::directory_iterator(ROOMS)) {
        const std::string room = e.path().stem().string();
        bool named = false;
        for (const LevelRow& row : LevelTable::rows())
            named = named || row.room == room;
        EXPECT_TRUE(named) << e.path() << " is the room of no level";
    }
    for (const LevelRow& row : LevelTable::rows()) {
        if (!drawn(row)) {
            ADD_FAILURE() << "level " << row.level << " " << row.room << " is not drawn";
            continue;
        }
        SCOPED_TRACE("level " + std::to_string(row.level) + " " + std::string(row.room));
        EXPECT_TRUE(fs::exists(arttest::appDir() / row.backgroundPath()));
        EXPECT_TRUE(fs::exists(arttest::appDir() / row.solutionPath()));
        EXPECT_FALSE(clearScenes.contains(row.sceneGraphic())) << "no scene graphic " << row.sceneGraphic();
        for (const std::string& name : graphicsOf(row))
            EXPECT_NE(platform::ClassRegistry::global().find(name), nullptr) << "no graphic " << name;
    }
}

} // namespace
