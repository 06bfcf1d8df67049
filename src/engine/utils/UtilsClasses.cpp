/*
 * Adds four utility classes to the global class registry, so that a lookup by name finds them; it
 * takes each one's static class object and creates no instances.
 */
#include "engine/utils/UtilsClasses.h"

#include "engine/utils/AsyncLoader.h"
#include "engine/utils/BitmapReference.h"
#include "engine/utils/FunctionReference.h"
#include "engine/utils/GraphicsDesignExtension.h"

namespace com::quorvane::utils {

void registerUtilsClasses()
{
    auto& registry = platform::ClassRegistry::global();
    registry.addStatic(FunctionReference::staticClass());
    registry.addStatic(BitmapReference::staticClass());
    registry.addStatic(AsyncLoader::staticClass());
    registry.addStatic(GraphicsDesignExtension::staticClass());
}

} // namespace com::quorvane::utils
