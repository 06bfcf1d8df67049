// The real game, played by taps on a simulated phone, left by each route a player has during each
// phase of a level. After every row the game must take taps again, nothing of the level may stay on
// the overlay or the GPU layer, and a restart must resume at the level the save should hold.

#include "Phone.h"
#include "Player.h"
#include "RoomSolver.h"

#include "engine/display/GpuLayer.h"
#include "game/registry/LevelTable.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuContainer.h"
#include "platform/gpu/GpuStage.h"
#include "platform/runtime/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using gameplay::phone;
using shots::Player;

constexpr unsigned SEED = 7;

/// Past the one sign-in question of a phone's first launch, in the menu.
void toMenu(Player& player)
{
    player.awaitMenu();
    player.platform().advance(500);
    if (player.shown("Cancel")) {
        player.tapShown("Cancel");
        player.platform().advance(500);
    }
}

/// From the menu of a new game through the tutorial and the map into level 1.
void playTheTutorial(Player& player)
{
    const Runequay::LevelRow& tutorial = Runequay::LevelTable::row(0);
    player.tapShown("startbtn");
    player.awaitScreen(tutorial.room);
    shots::RoomSolver solver(player, [](std::string_view) {});
    solver.sideContent(tutorial);
    solver.openKeypad(tutorial);
    player.type(tutorial.word);
    player.await("the tutorial's last bubble", [&] { return player.shownOfClass("Tutorialcover_GD") != nullptr; });
    player.tapClass("Tutorialcover_GD");
    player.await(
        "the map's Go button", [&] { return player.shownOfClass("Gobtn_GD") != nullptr; }, 30000);
    player.tapClass("Gobtn_GD");
    player.awaitScreen("Orange");
}

std::size_t countChildren(const platform::DisplayObject* object)
{
    auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(object);
    return container ? container->numChildren() : 0;
}

/// What the game has put above the classic display and on the GPU layer.
struct Layers {
    std::size_t overlay = 0;
    std::size_t gpu = 0;
    bool operator==(const Layers&) const = default;
};

Layers layersOf(Player& player)
{
    const platform::DisplayObject* overlay = nullptr;
    if (auto* top = dynamic_cast<const platform::DisplayObjectContainer*>(
            player.platform().stage().getChildByName("nativeOverlay")))
        overlay = top->getChildByName("nativeOverlayContainer");
    platform::GpuContainer* root = player.platform().gpu().root();
    return {countChildren(overlay), root ? root->numChildren() : 0};
}

std::ostream& operator<<(std::ostream& out, const Layers& l)
{
    return out << "overlay " << l.overlay << ", GPU " << l.gpu;
}

struct Phase {
    const char* name;
    /// Brings level 1 (Orange) to the phase.
    std::function<void(Player&)> reach;
    /// Whether the level counts as solved once it is left in this phase.
    bool solved;
};

void openKeypad(Player& player)
{
    const Runequay::LevelRow& orange = Runequay::LevelTable::row(1);
    player.tapClass(orange.hotspot());
    player.await("the keypad", [&] { return player.shownOfClass(orange.keypadClass()) != nullptr; });
    player.platform().advance(500);
}

/// Opens the keypad and types level 1's word on it.
void typeTheWord(Player& player)
{
    openKeypad(player);
    player.type(Runequay::LevelTable::row(1).word);
}

/// A tap that the room must answer: the keypad opens, or in the tutorial its first bubble moves on.
void roomAnswers(Player& player, std::string_view room)
{
    if (room == "TutorialRoom") {
        player.tapClass("Tutorialcover_GD");
        player.await("the tutorial's button", [&] { return player.shownOfClass("Tugrnbtn_GD") != nullptr; });
        return;
    }
    player.tapClass("Keypadhit_GD");
    player.await("a keypad", [&] { return player.shown("closebtn") != nullptr; });
}

const Phase PHASES[]{
    {"in the room", [](Player&) {}, false},
    {"with the keypad open", openKeypad, false},
    {"just after the word, before the keypad lets go",
     [](Player& p) {
         typeTheWord(p);
         p.platform().advance(200);
     },
     true},
    {"while the fireworks fly",
     [](Player& p) {
         typeTheWord(p);
         p.platform().advance(1200);
     },
     true},
    {"with the level-solved popup up",
     [](Player& p) {
         typeTheWord(p);
         p.await(
             "the level-solved popup", [&] { return p.shownOfClass("Puwinlevel_GD") != nullptr; }, 20000);
         p.platform().advance(500);
     },
     true},
    {"waiting for a video's late reward",
     [](Player& p) {
         p.tapShown("freebtn");
         p.await("the test video", [&] { return p.shown("Close") != nullptr; });
         p.platform().advance(300);
         p.tapShown("Close");
         p.platform().advance(100);
     },
     false},
};

struct Route {
    const char* name;
    /// Leaves level 1 for the menu, or for a room.
    std::function<void(Player&)> leave;
    /// The room it leaves for; null for the menu.
    const char* arrives;
    /// Where a restart resumes, given whether the level was solved.
    std::function<const char*(bool solved)> resumes;
};

void inGameMenu(Player& p, const char* button)
{
    p.tapShown("openbtn");
    p.platform().advance(1200);
    // A video that paid nothing offers another meanwhile; the player declines it first.
    if (p.shown("Try Again")) {
        p.tapShown("OK");
        p.platform().advance(300);
    }
    p.tapShown(button);
    p.platform().advance(800);
}

const Route ROUTES[]{
    {"Back, then yes",
     [](Player& p) {
         p.back();
         p.platform().advance(500);
         p.tapShown("confirmbtn");
     },
     nullptr, [](bool solved) { return solved ? "Porcupine" : "Orange"; }},
    {"the in-game menu's main menu", [](Player& p) { inGameMenu(p, "mainmenubtn"); }, nullptr,
     [](bool solved) { return solved ? "Porcupine" : "Orange"; }},
    {"the level select, into level 1 again",
     [](Player& p) {
         inGameMenu(p, "levelselectbtn");
         p.tapShown("lvl1");
     },
     "Orange", [](bool) { return "Orange"; }},
    {"a reset from the settings",
     [](Player& p) {
         inGameMenu(p, "settingsbtn");
         p.tapShown("quitbtn");
         p.platform().advance(500);
         p.tapShown("confirmbtn");
     },
     nullptr, [](bool) { return "TutorialRoom"; }},
};

class Leaving : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fs::remove_all(template_());
        fs::create_directories(template_());
        {
            Player player(phone(template_(), SEED));
            toMenu(player);
            playTheTutorial(player);
        }
        // What stays up in the menu once a game has run and ended cleanly.
        Player player(phone(fs::temp_directory_path() / "runequay-leaving-baseline", SEED));
        toMenu(player);
        player.tapShown("startbtn");
        player.awaitScreen("TutorialRoom");
        player.platform().advance(1000);
        player.back();
        player.platform().advance(500);
        player.tapShown("confirmbtn");
        player.awaitMenu();
        player.platform().advance(3000);
        menuLayers() = layersOf(player);
    }

    static fs::path template_() { return fs::temp_directory_path() / "runequay-leaving-template"; }
    static Layers& menuLayers()
    {
        static Layers layers;
        return layers;
    }

    /// A storage of its own holding a game that stands at level 1.
    fs::path freshStorage(const std::string& name)
    {
        fs::path dir = fs::temp_directory_path() / ("runequay-leaving-" + name);
        fs::remove_all(dir);
        fs::copy(template_(), dir, fs::copy_options::recursive);
        return dir;
    }
};

TEST_F(Leaving, EachRouteInEachPhaseLeavesAPlayableGameAndTheRightSave)
{
    int row = 0;
    for (const Route& route : ROUTES) {
        for (const Phase& phase : PHASES) {
            SCOPED_TRACE(std::string("leaving by ") + route.name + " " + phase.name);
            const fs::path storage = freshStorage(std::to_string(row++));
            {
                Player player(phone(storage, SEED));
                toMenu(player);
                player.tapShown("startbtn");
                player.awaitScreen("Orange");
                player.platform().advance(1000);
                const Layers inTheRoom = layersOf(player);
                phase.reach(player);
                route.leave(player);
                if (route.arrives) {
                    player.awaitScreen(route.arrives);
                    player.platform().advance(3000);
                    EXPECT_EQ(layersOf(player), inTheRoom) << "something of the level left stays up";
                } else {
                    player.awaitMenu();
                    player.platform().advance(3000);
                    EXPECT_EQ(layersOf(player), menuLayers()) << "something of the level stays up";
                    // The input is free: the menu starts a game whose room takes a tap.
                    player.tapShown("startbtn");
                    player.awaitScreen(route.resumes(phase.solved));
                    player.platform().advance(1000);
                }
                roomAnswers(player, route.resumes(phase.solved));
            }
            Player restarted(phone(storage, SEED));
            toMenu(restarted);
            restarted.tapShown("startbtn");
            restarted.awaitScreen(route.resumes(phase.solved));
        }
    }
}

} // namespace
