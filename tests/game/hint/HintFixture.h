#pragma once
// A room with a keypad, a number safe, an order puzzle and a maze, over the level rooms'
// headless stage, with a HUD for the hint panel and the shop, a common popup frame whose close
// button the application's locator places, and the room's solution picture in the asset folder.
// The room's hooks leave a trace line, so that a test reads their order among the sounds.

#include "game/keypad/KeypadFixture.h"

#include "game/hint/SimpleHintSystem.h"
#include "game/rooms/LevelRoom.h"
#include "game/sidepuzzles/Maze.h"
#include "game/sidepuzzles/Order.h"
#include "game/sidepuzzles/Safe.h"

#include "engine/display/CurrencyHud.h"

#include <string>
#include <vector>

namespace hinttest {

/// Two wheels, code "27", judged after every step.
class StepSafe : public Runequay::Safe {
    PLATFORM_CLASS()
public:
    static constexpr const char* CODE = "27";
    StepSafe();
};

/// The same code, judged by the done button.
class DoneSafe : public Runequay::Safe {
    PLATFORM_CLASS()
public:
    DoneSafe();
};

/// Three buttons of three frames; solved at frames 2, 3, 1.
class ThreeOrder : public Runequay::Order {
    PLATFORM_CLASS()
public:
    ThreeOrder();
};

class PlainMaze : public Runequay::Maze {
    PLATFORM_CLASS()
public:
    PlainMaze();
};

/// Level 95's keypad and door, and a hotspot for each side puzzle.
class Puzzleroom : public Runequay::LevelRoom {
    PLATFORM_CLASS()
public:
    Puzzleroom();
    /// Each traces "hook <name>", and whether a popup was still open then.
    void solvedB() { hook("solvedB"); }
    void solvedC() { hook("solvedC"); }

private:
    void onCreate(platform::Event& e);
    void opener(const char* spot, const platform::Class& popup);
    static void hook(const std::string& name);
};

class TestHud : public com::quorvane::display::CurrencyHud {
    PLATFORM_CLASS()
public:
    TestHud();
};

struct HintFixture : gametest::RoomsFixture {
    static constexpr const char* PICTURE = "Puzzleroom_solve";

    platform::RefPtr<TestHud> hud;

    HintFixture();

    /// The puzzle room, shown; its picture loaded as the registry loads it with the room.
    com::quorvane::Ventora::InteractiveScreen& enterPuzzleRoom(bool withPicture = true);
    /// Taps the room's hotspot of that graphic and returns the popup it opened, in that turn.
    com::quorvane::Ventora::PopupExtension& open(const char* spot);
    /// The popup's hint button, from the turn after its first opening; null before.
    static platform::DisplayObject* hintButton(com::quorvane::Ventora::PopupExtension& popup);
    /// The hint panel on the stage, or null.
    [[nodiscard]] Runequay::SimpleHintSystem* panel();
    /// A panel of that class open in the HUD, or null.
    [[nodiscard]] platform::DisplayObject* hudPanel(const platform::Class& cls);
    /// Where in the trace that line first comes, or -1.
    [[nodiscard]] long lineOf(const std::string& prefix) const;
    [[nodiscard]] long lineOfSound(const std::string& sound) const
    {
        return lineOf("Warning: sound '" + sound + "' has not been loaded");
    }
    /// A new Play: the hint system as the application sets it up at every start.
    static void initHints();
};

} // namespace hinttest
