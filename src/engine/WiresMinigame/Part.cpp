/*
 * Sets a plug at its grid place and reports its position shifted by the socket offset, which is
 * kept in the platform's WiresState and so is shared by the plugs.
 */
#include "engine/WiresMinigame/Part.h"

#include "engine/WiresMinigame/Wire.h"
#include "engine/WiresMinigame/WiresState.h"
#include "platform/runtime/Platform.h"

namespace com::quorvane::WiresMinigame {

PLATFORM_DEFINE_CLASS(Part, "com.quorvane.WiresMinigame::Part", utils::GraphicsDesignExtension::staticClass())

Part::Part(const platform::Class& graphics, platform::Point loc) : GraphicsDesignExtension(&graphics)
{
    setButtonMode(true);
    // Sets the bare place, without the offset: at 100 with an offset of 12, the plug stands at 100
    // while x() gives 112.
    DisplayObject::setX(loc.x);
    DisplayObject::setY(loc.y);
}

void Part::setHole(platform::Point hole) { platform::Platform::current().state<WiresState>().hole = hole; }

platform::Point Part::hole() { return platform::Platform::current().state<WiresState>().hole; }

double Part::x() const { return DisplayObject::x() + hole().x; }

double Part::y() const { return DisplayObject::y() + hole().y; }

void Part::setWire(Wire* wire)
{
    // The link is weak, so a plug does not keep its wire alive; null marks the plug as free.
    _wire = wire ? platform::Weak<Wire>(platform::Ref<Wire>(*wire)) : platform::Weak<Wire>();
}

} // namespace com::quorvane::WiresMinigame
