/*
 * Registers the program's classes by name and builds the table through which the shell reaches the
 * game. gameParts() looks names up in the class registry, so registerGameClasses() has to run
 * before it. The table holds addresses of class objects and small callables that forward to ENUM,
 * the hint system and the keypad when the shell calls them.
 */
#include "game/Game.h"

#include "engine/EngineClasses.h"
#include "game/hint/HintClasses.h"
#include "game/hint/SimpleHintSystem.h"
#include "game/hud/HudClasses.h"
#include "game/keypad/Keypad.h"
#include "game/kinds/KindClasses.h"
#include "game/map/MapClasses.h"
#include "game/panels/PanelClasses.h"
#include "game/registry/ENUM.h"
#include "game/rooms/LevelRooms.h"
#include "game/screens/ScreenClasses.h"
#include "game/shell/ShellClasses.h"
#include "game/sidepuzzles/SidePuzzleClasses.h"
#include "game/tutorial/TutorialClasses.h"
#include "platform/core/Class.h"
#include "services/VersionController.h"

namespace Runequay {

namespace {

const platform::Class& named(std::string_view name) { return platform::ClassRegistry::global().get(name); }

} // namespace

void registerGameClasses()
{
    com::quorvane::registerEngineClasses();
    com::quorvane::utils::VersionController::registerClass();
    registerShellClasses();
    LevelRooms::registerClasses();
    registerTutorialClasses();
    registerHudClasses();
    registerPanelClasses();
    registerScreenClasses();
    registerMapClasses();
    registerHintClasses();
    registerSidePuzzleClasses();
    registerKindClasses();
}

GameParts gameParts()
{
    GameParts parts;
    parts.hud = &named("LevelHud");
    parts.settings = &named("HintSettings");
    parts.finalScreen = &named("Finalscreen");

    parts.registry = &ENUM::saveClass();
    parts.initRegistry = [] { ENUM::init(); };
    // Wrapped in a callable, so the shell reads the level as it is at the time of the call, not as
    // it was when the table was built.
    parts.currentLevel = [] { return ENUM::currentLevel(); };
    parts.numLevels = [] { return ENUM::numLevels(); };
    parts.diamonds = [] { return ENUM::diamonds(); };
    // A game starts or resumes in its room, never on the map.
    parts.preloadNextLevel = [](std::function<void()> onComplete) {
        ENUM::preloadNextLevel(std::move(onComplete), {}, {}, false);
    };
    parts.nextLevel = [](bool skipMap) { ENUM::nextLevel(skipMap); };
    parts.decreaseLevelUponExitToMenu = [] { ENUM::decreaseLevelUponExitToMenu(); };
    parts.firstLoad = [] { return ENUM::firstLoad(); };
    parts.setFirstLoad = [](bool value) { ENUM::setFirstLoad(value); };
    parts.saveFromMenu = [] { ENUM::saveFromMenu(); };
    // The hint button stands at the popups' right edge, the picture inside the panel's frame.
    parts.initHints = [] {
        // Both graphics are looked up when the hints are initialised. A made button takes its y
        // from 320, but 1153 is its x just when the popup has no close button to line up with.
        SimpleHintSystem::init(&named("Puhint_GD"), &named("AssistHint_GD"), {1153, 320}, {290, 216});
    };
    parts.setBlankGraphics = [] { Keypad::setBlankGraphics(&named("Blank_GD")); };
    return parts;
}

} // namespace Runequay
