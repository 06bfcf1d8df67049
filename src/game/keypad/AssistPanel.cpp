/*
 * Finds the two assist buttons, writes their prices on them and turns a click into a purchase.
 * Both buttons share one click handler, which tells them apart by the event's current target and
 * passes a paid click on as an AssistEvent. A sale does not switch its button off here; the keypad
 * does that through the disable methods.
 */
#include "game/keypad/AssistPanel.h"

#include "game/keypad/AssistEvent.h"
#include "game/registry/ENUM.h"
#include "game/screens/PressLook.h"
#include "game/screens/Purchasescreen.h"

#include "engine/display/TextExtend.h"
#include "engine/utils/QVSoundController.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"

#include <stdexcept>
#include <string>

namespace Runequay {

using com::quorvane::display::TextExtend;
using com::quorvane::utils::QVSoundController;

namespace {

// Runs while the panel's members are still being initialised, so it may use only the finished base
// class. A missing button throws, but a button without a "txt" child merely goes without its
// price.
platform::Ref<platform::DisplayObject> button(AssistPanel& panel, const char* name, unsigned price)
{
    platform::DisplayObject* found = panel.getInner(name, false, true);
    if (!found)
        throw std::logic_error(std::string("The assist panel has no ") + name);
    if (auto* holder = dynamic_cast<platform::DisplayObjectContainer*>(found))
        if (platform::DisplayObject* txt = holder->getChildByName("txt"))
            TextExtend(txt).setText(std::to_string(price));
    return platform::Ref<platform::DisplayObject>(*found);
}

} // namespace

AssistPanel::AssistPanel()
    : GraphicsDesignExtension(&platform::ClassRegistry::global().get("AssistPanel_GD")),
      _eliminate(button(*this, "eliminatebtn", ENUM::PRICE_ELIMINATE)),
      _reveal(button(*this, "revealbtn", ENUM::PRICE_REVEAL))
{
    switchButton(*_eliminate, true);
    switchButton(*_reveal, true);
}

void AssistPanel::disableElimination() { switchButton(*_eliminate, false); }
void AssistPanel::enableElimination() { switchButton(*_eliminate, true); }
void AssistPanel::disableRevealing() { switchButton(*_reveal, false); }
void AssistPanel::enableRevealing() { switchButton(*_reveal, true); }

void AssistPanel::switchButton(platform::DisplayObject& button, bool on)
{
    // Removing the listener first leaves just one however often a button is switched on, so one
    // click cannot charge twice.
    button.removeEventListener(platform::MouseEvent::CLICK, this, &AssistPanel::onClick);
    if (on) {
        button.addEventListener(platform::MouseEvent::CLICK, this, &AssistPanel::onClick);
        screens::pressLook(button);
    } else {
        screens::stopPressLook(button);
    }
    button.setAlpha(on ? 1 : DIMMED);
}

void AssistPanel::onClick(platform::MouseEvent& e)
{
    const bool eliminate = e.currentTarget() == &_eliminate.get();
    // The event goes out only after buy has agreed, so a listener can grant the assist without
    // looking at the price.
    if (ENUM::buy(eliminate ? ENUM::PRICE_ELIMINATE : ENUM::PRICE_REVEAL)) {
        dispatchEvent(AssistEvent(eliminate ? AssistEvent::ELIMINATE : AssistEvent::REVEAL));
        return;
    }
    Purchasescreen::open();
    QVSoundController::playSound("hudhit");
}

PLATFORM_DEFINE_CLASS(AssistPanel, "Runequay::AssistPanel", GraphicsDesignExtension::staticClass())

} // namespace Runequay
