#include "game/screens/Finalscreen.h"

#include "engine/display/events/ScreenEvent.h"
#include "game/registry/ENUM.h"

namespace Runequay {

using com::quorvane::display::events::ScreenEvent;

PLATFORM_DEFINE_CLASS(Finalscreen, "Runequay::Finalscreen", FinalScreenBase::staticClass())

Finalscreen::Finalscreen() : FinalScreenBase({"final", "mainmenubold"})
{
    addEventListener(ScreenEvent::CREATE, this, &Finalscreen::onCreate);
}

void Finalscreen::onCreate(platform::Event&)
{
    removeEventListener(ScreenEvent::CREATE, this, &Finalscreen::onCreate);
    build();
}

void Finalscreen::closeClicked()
{
    // The tutorial becomes the level to resume; the diamonds and the levels reached stay.
    ENUM::reset();
    switchToOther(nullptr);
}

} // namespace Runequay
