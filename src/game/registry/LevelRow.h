#pragma once
// One level of the game: which room stands there and what it holds. The rooms build their
// classes from these rows and the registry names their files after them.

#include <string>
#include <string_view>

namespace Runequay {

/// The content package of a room and its popups.
enum class Package { Tutorial, A, B };

/// The side content of a room; None is a template room of hotspot and door only.
enum class Variant {
    None,
    NumberSafe,
    SafeWithClue,
    PrinterSafe,
    PrinterCoder,
    PrinterSafeRotation,
    Switch,
    SwitchAnimated,
    Lever,
    FourClick,
    RedButton,
    Mailbox,
    PictureHotspot,
    Rain,
    Snow,
    OrderPuzzle,
    SwapPuzzle,
    RotationPuzzle,
    Wires,
    Maze,
};

struct LevelRow {
    unsigned level;
    /// The room's class name, which is also its answer word.
    std::string_view room;
    /// What the keypad expects: the room name in capitals, but for the tutorial.
    std::string_view word;
    /// The keypad's letter buttons, one capital each.
    std::string_view letters;
    Package package;
    std::string_view door;
    Variant variant;
    /// Empty where the scene graphic is named after the room.
    std::string_view sceneOverride = {};

    /// The left-hand hotspot goes with the doors that open to the right of it.
    [[nodiscard]] std::string_view hotspot() const;
    [[nodiscard]] std::string sceneGraphic() const;
    [[nodiscard]] std::string keypadClass() const;
    [[nodiscard]] std::string backgroundPath() const;
    [[nodiscard]] std::string solutionPath() const;
    /// The asset store's names for the two pictures: file names without folder and extension.
    [[nodiscard]] std::string backgroundName() const;
    [[nodiscard]] std::string solutionName() const;
};

} // namespace Runequay
