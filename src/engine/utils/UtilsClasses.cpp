#include "engine/utils/UtilsClasses.h"

#include "engine/utils/BitmapReference.h"
#include "engine/utils/FunctionReference.h"

namespace com::quorvane::utils {

void registerUtilsClasses()
{
    auto& registry = platform::ClassRegistry::global();
    registry.addStatic(FunctionReference::staticClass());
    registry.addStatic(BitmapReference::staticClass());
}

} // namespace com::quorvane::utils
