#pragma once
// One sitting of the real game in a real window at one size, played by taps in real time, with
// every turn of the game's thread timed on the engine's clock. Adds its figures to the table.

#include "Table.h"

#include "Player.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Runequay {
struct LevelRow;
}

namespace bench {

struct BenchOptions {
    int width = 1280;
    int height = 720;
    std::filesystem::path assets;
    std::filesystem::path storage;
    /// Where a picture of each measured scene goes; none when empty.
    std::filesystem::path shots;
    /// Memory over a whole game: every drawn level is entered.
    bool wholeGame = false;
    bool verbose = false;
};

class Benchmark {
public:
    explicit Benchmark(BenchOptions options);
    ~Benchmark();
    Benchmark(const Benchmark&) = delete;
    Benchmark& operator=(const Benchmark&) = delete;

    void run(Table& table);

private:
    struct Turn {
        double start;
        double ms;
        bool frame;
        bool drawn;
    };
    /// What the game's thread did since a mark.
    struct Work {
        double busyMs = 0;
        /// Outside frames: timers, input and what workers handed back.
        double workMs = 0;
        double longestMs = 0;
        std::vector<double> drawnFrames;
    };

    void launch();
    void enterFirstRoom();
    void stillRoom();
    void roomFrame();
    /// Enters the room of that level as the level select does; returns the thread's work.
    Work changeLevel(unsigned level);
    Work openKeypad(const Runequay::LevelRow& row);
    void closeAll();
    void rainAndBursts();
    void fireworks(const Runequay::LevelRow& row);
    void scrollingMap();
    void wholeGame();

    [[nodiscard]] std::size_t mark() const { return _turns.size(); }
    [[nodiscard]] Work since(std::size_t mark) const;
    void add(std::string name, double measured, std::string unit, double limit);
    void addAgainst(std::string name, double measured, std::string unit, double yardstick, double limit);
    void note(const std::string& what) const;
    void noteFrames(const Work& work) const;
    void shot(const std::string& scene) const;

    BenchOptions _options;
    std::string _size;
    Table* _table = nullptr;
    std::unique_ptr<shots::Player> _player;
    std::vector<Turn> _turns;
    uint64_t _framesSeen = 0;
    double _present = 0;
    double _decode = 0;
    double _save = 0;
    std::vector<double> _levelChanges;
    std::vector<double> _keypadOpenings;
};

} // namespace bench
