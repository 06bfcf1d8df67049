#pragma once
// The real game on a headless screen, played as a player would: taps at real coordinates on
// whatever shows by that name or graphic, on the virtual clock. The screenshot tour and the
// play-through tests stand on it.

#include "platform/core/Ref.h"
#include "platform/runtime/Options.h"
#include "platform/runtime/Platform.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace platform {
class DisplayObject;
} // namespace platform

namespace Runequay {
class MobileMain;
}

namespace shots {

class Player {
public:
    /// Starts the game over `options.dataDir` (which must be set) and waits for nothing. In a
    /// window it plays in real time: `advance` then lets real time pass.
    explicit Player(platform::Options options,
                    platform::Platform::Screen screen = platform::Platform::Screen::Headless);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    [[nodiscard]] platform::Platform& platform() const { return *_platform; }
    [[nodiscard]] Runequay::MobileMain& app() const { return *_app; }

    /// Ends this run of the game as a quit would, and starts a new one over the same storage.
    void relaunch();

    /// The first shown object, topmost first, of that instance name or made from that graphic class.
    [[nodiscard]] const platform::DisplayObject* shown(std::string_view name) const;
    [[nodiscard]] const platform::DisplayObject* shownOfClass(std::string_view graphic) const;

    /// A finger's tap in the middle of the object.
    void tap(const platform::DisplayObject& target);
    /// Taps what `shown` or `shownOfClass` finds; throws naming it when nothing shows.
    void tapShown(std::string_view name);
    void tapClass(std::string_view graphic);

    /// Taps the letters of `word` on the open keypad.
    void type(std::string_view word);
    /// Turns the wheels of the open safe to `code`, and pulls its handle where it has one.
    void dial(std::string_view code);
    /// Presses the keys of these digits on the open digit coder.
    void press(std::string_view digits);
    /// Clicks each button of the open order puzzle on to its frame: "314" takes button 0 to frame 3, and so on.
    void order(std::string_view frames);
    /// Lays every piece of the open picture puzzle right, swapped or turned.
    void solvePicture();
    /// Joins each of these pairs of plugs, by graphic, on the open wires board.
    void solveWires(std::span<const std::pair<std::string_view, std::string_view>> pairs);
    /// The device's Back key.
    void back();

    /// Lets time pass until `ready` holds, at most `limitMs`; throws naming `what` otherwise.
    void await(const std::string& what, const std::function<bool()>& ready, double limitMs = 10000);
    /// Until the main menu takes taps.
    void awaitMenu();
    /// Until the shown screen is of that class (by its simple name).
    void awaitScreen(std::string_view className, double limitMs = 10000);

    /// Writes what the screen shows as a PNG.
    void shot(const std::filesystem::path& file);

private:
    void start();
    void stop();

    platform::Options _options;
    platform::Platform::Screen _screen;
    std::unique_ptr<platform::Platform> _platform;
    platform::RefPtr<Runequay::MobileMain> _app;
};

} // namespace shots
