/*
 * Keeps a confirm window's question in step with the language: the constructor binds updateText to
 * the controller, and the window's DESTROY event ends that binding.
 */
#include "game/shell/ResetWindow.h"

#include "engine/display/events/EngineEvent.h"
#include "engine/lexora/LangController.h"
#include "engine/utils/Utils.h"

namespace Runequay {

using com::quorvane::display::events::EngineEvent;
using com::quorvane::lexora::LangController;

PLATFORM_DEFINE_CLASS(ResetWindow, "Runequay::ResetWindow", com::quorvane::display::ResetWindowBase::staticClass())

ResetWindow::ResetWindow(std::string txt)
    : ResetWindowBase(&com::quorvane::utils::Utils::stringToClass("Restartmsg_GD"), "hudhit"), _txt(std::move(txt))
{
    LangController::bind(this, &ResetWindow::updateText);
    addEventListener(EngineEvent::DESTROY, this, &ResetWindow::onDestroy);
}

// The result of getInner is dereferenced at once, so the window's graphic must contain a child
// named "beforeresettxt".
void ResetWindow::updateText() { LangController::setTextDirect(*getInner("beforeresettxt"), _txt); }

void ResetWindow::onDestroy(platform::Event&)
{
    // The controller holds bound owners strongly: a closed window must let go.
    LangController::unbind(this, &ResetWindow::updateText);
    removeEventListener(EngineEvent::DESTROY, this, &ResetWindow::onDestroy);
}

} // namespace Runequay
