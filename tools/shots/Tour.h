#pragma once
// The screenshot tour: the real game played headless from the menu through the chosen levels,
// writing what the screen shows at each step, and the answers apart.

#include "Player.h"
#include "RoomSolver.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace Runequay {
struct LevelRow;
}

namespace shots {

struct TourOptions {
    platform::Options platform;
    std::filesystem::path out;
    /// The art sources, where each room's file names its mechanism and how it is solved.
    std::filesystem::path art;
    unsigned first = 0;
    unsigned last = 200;
};

class Tour {
public:
    /// Clears `out` and starts the game over a fresh storage inside it.
    explicit Tour(TourOptions options);
    ~Tour();
    Tour(const Tour&) = delete;
    Tour& operator=(const Tour&) = delete;

    /// Plays the whole tour; throws with a clear line when the game does not do what a player expects.
    void run();

private:
    void screens();
    void level(unsigned level);
    [[nodiscard]] bool drawn(const Runequay::LevelRow& row) const;
    void finishTutorial(const Runequay::LevelRow& row, const std::function<void(std::string_view)>& take);
    /// The in-game menu and its panels, the shop, a video, the quit window, a win and the final screen.
    void panels();
    /// Types the room's word and waits for the level-solved popup.
    void win(const Runequay::LevelRow& row, std::string_view shot);
    void answers();

    TourOptions _options;
    std::unique_ptr<Player> _player;
    std::unique_ptr<RoomSolver> _solver;
    /// Where the solver's steps go while a level is toured.
    std::function<void(std::string_view)> _onStep;
    /// The room shown last.
    const Runequay::LevelRow* _room = nullptr;
};

} // namespace shots
