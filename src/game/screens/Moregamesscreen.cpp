/*
 * Builds the shared panel in its constructor, with its own texts, a lowered message and a click
 * sound, centres it whenever it reaches the stage, and destroys itself on close.
 */
#include "game/screens/Moregamesscreen.h"

#include "engine/utils/QVSoundController.h"
#include "game/screens/PanelPlacing.h"

namespace Runequay {

PLATFORM_DEFINE_CLASS(Moregamesscreen, "Runequay::Moregamesscreen", FinalScreenBase::staticClass())

namespace {

// The message is one line here, where the final screen's is three.
constexpr double MESSAGE_DROP = 40;

} // namespace

Moregamesscreen::Moregamesscreen() : FinalScreenBase({"more", "goback", MESSAGE_DROP})
{
    build();
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &Moregamesscreen::onAddedToStage);
}

void Moregamesscreen::onAddedToStage(platform::Event& e)
{
    // An added event with another target must not move the panel.
    if (e.target() == this)
        screens::centreVertically(*this);
}

void Moregamesscreen::closeClicked() { destroy(); }

void Moregamesscreen::clickSound() { com::quorvane::utils::QVSoundController::playSound("hudhit"); }

} // namespace Runequay
