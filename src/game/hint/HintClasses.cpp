/*
 * Puts the picture hint panel's class into the global class registry.
 */
#include "game/hint/HintClasses.h"

#include "game/hint/SimpleHintSystem.h"

namespace Runequay {

void registerHintClasses() { platform::ClassRegistry::global().addStatic(SimpleHintSystem::staticClass()); }

} // namespace Runequay
