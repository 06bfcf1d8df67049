/*
 * Ties a hint button to the life of the popup: the constructor listens for CREATE and DESTROY, the
 * first adds the button and the second removes it along with the listeners.
 */
#include "game/sidepuzzles/Maze.h"

#include "game/hint/SimpleHintSystem.h"

#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"

namespace Runequay {

using com::quorvane::display::events::EngineEvent;
using com::quorvane::display::events::ScreenEvent;

Maze::Maze(const platform::Class* graphicsClass) : PopupExtension(graphicsClass)
{
    addEventListener(ScreenEvent::CREATE, this, &Maze::onCreate);
    addEventListener(EngineEvent::DESTROY, this, &Maze::onDestroy);
}

void Maze::onCreate(ScreenEvent&)
{
    removeEventListener(ScreenEvent::CREATE, this, &Maze::onCreate);
    SimpleHintSystem::createHintButton(*this);
}

void Maze::onDestroy(EngineEvent&)
{
    // Still attached if the popup is destroyed before its CREATE event; otherwise onCreate has
    // already taken it off.
    removeEventListener(ScreenEvent::CREATE, this, &Maze::onCreate);
    removeEventListener(EngineEvent::DESTROY, this, &Maze::onDestroy);
    SimpleHintSystem::removeHintButton(*this);
}

PLATFORM_DEFINE_CLASS(Maze, "Runequay::Maze", com::quorvane::Ventora::PopupExtension::staticClass())

} // namespace Runequay
