/*
 * Defines the class with DisplayObject as its base, and its constructor.
 */
#include "platform/display/InteractiveObject.h"

namespace platform {

PLATFORM_DEFINE_CLASS(InteractiveObject, "InteractiveObject", DisplayObject::staticClass())

InteractiveObject::InteractiveObject() = default;

} // namespace platform
