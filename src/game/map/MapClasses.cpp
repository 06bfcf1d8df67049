/*
 * Enters MapNew in the global class registry.
 */
#include "game/map/MapClasses.h"

#include "game/map/MapNew.h"

namespace Runequay {

void registerMapClasses() { platform::ClassRegistry::global().addStatic(MapNew::staticClass()); }

} // namespace Runequay
