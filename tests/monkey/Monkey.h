#pragma once
// A seeded monkey that plays the real game by taps, drags, Back, resizes and deactivation, slows
// the loading of files, makes the phone's services fail or answer late, and now and then types the
// right word so that it gets deep. After every action the game must have raised no uncaught error,
// changed the diamonds only by a price or a reward, and left a save file that loads; when it lets
// go, the game must play on.

#include "Player.h"

#include "platform/device/Device.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace monkey {

struct Spell {
    uint64_t seed = 1;
    platform::DeviceKind device = platform::DeviceKind::Android;
    std::size_t actions = 1000;
    /// A storage folder of its own; emptied first.
    std::filesystem::path storage;
    std::filesystem::path assets;
    /// Every action is also written here when set.
    std::ostream* echo = nullptr;
};

/// What broke, with the seed and the action that repeat it.
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Monkey {
public:
    explicit Monkey(Spell spell);

    /// Plays the whole spell, then checks that the game plays on; throws `Fault`.
    void run();

    /// The actions taken so far, one line each, newest last (the last few hundred).
    [[nodiscard]] const std::vector<std::string>& log() const noexcept { return _log; }
    /// The furthest level the game reached.
    [[nodiscard]] unsigned deepest() const noexcept { return _deepest; }

private:
    void act();
    void tapSomething();
    void tapAnywhere();
    void drag();
    void back();
    void pause();
    void resize();
    void deactivate();
    void trouble();
    void answer();
    void wayOn();
    void relaunch();
    void wait(double ms);

    /// The checks that hold after every action.
    void check();
    void checkDiamonds();
    void checkSave() const;
    /// Lets go and shows that a game can be started and its room takes a tap.
    void playOn();

    [[noreturn]] void fail(const std::string& what) const;
    void note(std::string line);
    [[nodiscard]] double uniform(double low, double high);
    [[nodiscard]] std::size_t below(std::size_t n);

    Spell _spell;
    std::mt19937_64 _random;
    std::optional<shots::Player> _player;
    std::size_t _done = 0;
    unsigned _diamonds = 0;
    unsigned _deepest = 0;
    std::vector<std::string> _log;
};

} // namespace monkey
