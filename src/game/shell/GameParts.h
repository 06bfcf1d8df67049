#pragma once
// The seam between the shell and the parts of the game it drives but does not own: the level
// registry (ENUM), the keypad's blank, the picture hint and the in-game screens. The entry
// fills it with the real classes and functions; the shell calls nothing of them directly.

#include "platform/core/Class.h"

#include <functional>

namespace Runequay {

struct GameParts {
    /// LevelHud, HintSettings and Finalscreen.
    const platform::Class* hud = nullptr;
    const platform::Class* settings = nullptr;
    const platform::Class* finalScreen = nullptr;

    /// ENUM as the save file's one sub-save, and its starting values.
    const platform::Class* registry = nullptr;
    std::function<void()> initRegistry;
    std::function<unsigned()> currentLevel;
    std::function<unsigned()> numLevels;
    std::function<unsigned()> diamonds;
    std::function<void(std::function<void()> onComplete)> preloadNextLevel;
    std::function<void(bool skipMap)> nextLevel;
    std::function<void()> decreaseLevelUponExitToMenu;
    std::function<bool()> firstLoad;
    std::function<void(bool)> setFirstLoad;
    std::function<void()> saveFromMenu;

    /// Keypad::setBlankGraphics with Blank_GD.
    std::function<void()> setBlankGraphics;
    /// SimpleHintSystem::init with its panel, button and places; forgets the hints bought.
    std::function<void()> initHints;

    /// The parts of the running application; throws before one was installed.
    static GameParts& current();
    static void install(GameParts parts);
};

} // namespace Runequay
