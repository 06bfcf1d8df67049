/*
 * Turns a click on either button into one "destroy" event whose initiating object tells the
 * answer: nothing for cancel, "exit" for confirm. The window listens to its own "destroy" as well,
 * and onDestroy then detaches both buttons, so a further click sends nothing.
 */
#include "engine/display/ResetWindowBase.h"

#include "engine/display/events/EngineEvent.h"
#include "engine/utils/QVSoundController.h"
#include "platform/display/MouseEvent.h"

namespace com::quorvane::display {

using events::EngineEvent;

PLATFORM_DEFINE_CLASS(ResetWindowBase, "com.quorvane.display::ResetWindowBase",
                      utils::GraphicsDesignExtension::staticClass())

ResetWindowBase::ResetWindowBase(const platform::Class* graphics, std::optional<utils::SoundKey> clickSound)
    : GraphicsDesignExtension(graphics), _cancel(*getInner("cancelbtn", false, true)),
      _confirm(*getInner("confirmbtn", false, true)), _clickSound(std::move(clickSound))
{
    _cancel->addEventListener(platform::MouseEvent::CLICK, this, &ResetWindowBase::click);
    _confirm->addEventListener(platform::MouseEvent::CLICK, this, &ResetWindowBase::click);
    addEventListener(EngineEvent::DESTROY, this, &ResetWindowBase::onDestroy);
}

void ResetWindowBase::click(platform::MouseEvent& e)
{
    if (_clickSound)
        utils::QVSoundController::playSound(*_clickSound);
    // The current target is the button that carries the listener, even when the click landed on
    // something drawn inside it. Its name then selects the answer, and another name sends nothing.
    auto* button = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!button)
        return;
    if (button->name() == "cancelbtn")
        dispatchEvent(EngineEvent(EngineEvent::DESTROY));
    else if (button->name() == "confirmbtn")
        dispatchEvent(EngineEvent(EngineEvent::DESTROY, "exit"));
}

void ResetWindowBase::onDestroy(EngineEvent&)
{
    _cancel->removeEventListener(platform::MouseEvent::CLICK, this, &ResetWindowBase::click);
    _confirm->removeEventListener(platform::MouseEvent::CLICK, this, &ResetWindowBase::click);
}

} // namespace com::quorvane::display
