/*
 * Fits the window through Engine::resizeDisplayObject once, when it first reaches the stage;
 * EngineEvent::DESTROY takes off both of its listeners.
 */
#include "game/shell/FullWidthWindow.h"

#include "engine/display/Engine.h"
#include "engine/display/events/EngineEvent.h"

namespace Runequay {

using com::quorvane::display::events::EngineEvent;

PLATFORM_DEFINE_CLASS(FullWidthWindow, "Runequay::FullWidthWindow", ResetWindow::staticClass())

FullWidthWindow::FullWidthWindow(std::string txt) : ResetWindow(std::move(txt))
{
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &FullWidthWindow::onAdded);
    addEventListener(EngineEvent::DESTROY, this, &FullWidthWindow::onDestroy);
}

void FullWidthWindow::onAdded(platform::Event& e)
{
    if (e.target() != this)
        return;
    // Removed once used, so adding the window again does not resize it a second time.
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &FullWidthWindow::onAdded);
    com::quorvane::display::Engine::resizeDisplayObject(*this);
}

void FullWidthWindow::onDestroy(platform::Event&)
{
    // Still attached if the window is destroyed before it ever reached the stage.
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &FullWidthWindow::onAdded);
    removeEventListener(EngineEvent::DESTROY, this, &FullWidthWindow::onDestroy);
}

} // namespace Runequay
