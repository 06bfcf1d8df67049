/*
 * Fans a single start-up call out to the registration function of each engine package, beginning
 * with display and ending with the wires puzzle. It keeps no state, takes no arguments and returns
 * nothing; each package owns its own list of classes and adds them itself. A package added later
 * needs both its include and its call in this function before this start-up step will register its
 * classes.
 */
#include "engine/EngineClasses.h"

#include "engine/SquareRotationMinigame/SquareRotationMinigameClasses.h"
#include "engine/SwitchPuzzleMinigame/SwitchPuzzleMinigameClasses.h"
#include "engine/Ventora/MinigameClasses.h"
#include "engine/Ventora/VentoraDialogClasses.h"
#include "engine/Ventora/VentoraEngineClasses.h"
#include "engine/Ventora/VentoraInventoryClasses.h"
#include "engine/Ventora/VentoraPopupClasses.h"
#include "engine/Ventora/VentoraRoomsClasses.h"
#include "engine/Ventora/helpers/HelperClasses.h"
#include "engine/WiresMinigame/WiresMinigameClasses.h"
#include "engine/display/DisplayClasses.h"
#include "engine/ext/ExtClasses.h"
#include "engine/lexora/LexoraClasses.h"
#include "engine/utils/UtilsClasses.h"

namespace com::quorvane {

void registerEngineClasses()
{
    display::registerDisplayClasses();
    utils::registerUtilsClasses();
    lexora::registerLexoraClasses();
    ext::registerExtClasses();
    Ventora::registerVentoraRoomsClasses();
    Ventora::registerVentoraPopupClasses();
    Ventora::registerVentoraEngineClasses();
    Ventora::registerVentoraInventoryClasses();
    Ventora::registerVentoraDialogClasses();
    Ventora::helpers::registerHelperClasses();
    Ventora::registerMinigameClasses();
    SwitchPuzzleMinigame::registerSwitchPuzzleMinigameClasses();
    SquareRotationMinigame::registerSquareRotationMinigameClasses();
    WiresMinigame::registerWiresMinigameClasses();
}

} // namespace com::quorvane
