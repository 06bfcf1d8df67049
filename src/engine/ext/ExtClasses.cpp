/*
 * Puts the static class objects of both panels into the global registry, one addStatic call for
 * each.
 */
#include "engine/ext/ExtClasses.h"

#include "engine/ext/Settings.h"
#include "engine/ext/SettingsSound.h"

namespace com::quorvane::ext {

void registerExtClasses()
{
    auto& registry = platform::ClassRegistry::global();
    registry.addStatic(Settings::staticClass());
    registry.addStatic(SettingsSound::staticClass());
}

} // namespace com::quorvane::ext
