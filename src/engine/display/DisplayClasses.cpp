#include "engine/display/DisplayClasses.h"

#include "engine/display/Engine.h"
#include "engine/display/Screen.h"
#include "engine/display/View.h"

namespace com::quorvane::display {

void registerDisplayClasses()
{
    auto& registry = platform::ClassRegistry::global();
    registry.addStatic(Screen::staticClass());
    registry.addStatic(View::staticClass());
    registry.addStatic(Engine::staticClass());
}

} // namespace com::quorvane::display
