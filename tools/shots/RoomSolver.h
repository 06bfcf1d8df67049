#pragma once
// A room's side content played by taps as the code's tables give it: each prop tapped, the safe
// dialled open, the printout printed, the side puzzle solved; then its keypad opened. The tour
// and the whole-game test share it, so that what the pictures show is what a test plays.

#include "Player.h"

#include <functional>
#include <string_view>

namespace Runequay {
struct LevelRow;
}

namespace shots {

class RoomSolver {
public:
    /// Called after each step with what it showed: "tap" for a tap on a prop, a printer or a puzzle,
    /// "guide", "safe", "safe-open" and "clue" for the steps of a safe.
    using Step = std::function<void(std::string_view what)>;

    RoomSolver(Player& player, Step step);

    /// Everything a player does in the room before its keypad.
    void sideContent(const Runequay::LevelRow& row);
    void openKeypad(const Runequay::LevelRow& row);
    /// Closes whatever popup or panel is open, topmost first.
    void closeAll();

private:
    void openSafe(const Runequay::LevelRow& row);
    /// The guide, the code box opened, the printing and the printout; first the picture puzzle where there is one.
    void print(const Runequay::LevelRow& row);
    /// The guide, the side puzzle opened and then solved (a maze is only looked at).
    void sidePuzzle(const Runequay::LevelRow& row);
    /// Opens the guide's picture, where the room has a guide, and closes it again.
    void guide(std::string_view guide, std::string_view what);

    Player& _player;
    Step _step;
};

} // namespace shots
