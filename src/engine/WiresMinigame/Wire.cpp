/*
 * Draws a wire as one quadratic curve, either between two plugs or from one plug to the pointer
 * during a drag. The slack length sits in the platform's WiresState, so changing it affects the
 * next drawing of each wire.
 */
#include "engine/WiresMinigame/Wire.h"

#include "engine/WiresMinigame/Part.h"
#include "engine/WiresMinigame/WiresState.h"
#include "engine/display/View.h"
#include "engine/utils/QVMath.h"
#include "platform/display/MouseEvent.h"
#include "platform/runtime/Platform.h"

#include <algorithm>

namespace com::quorvane::WiresMinigame {

PLATFORM_DEFINE_CLASS(Wire, "com.quorvane.WiresMinigame::Wire", platform::Shape::staticClass())

namespace {
// Not the midpoint: the art leans every curve a little to the right.
constexpr double CONTROL_DIVISOR = 1.9;
// The pointer in design space, as the popup layer's scaling places it.
constexpr double POINTER_STRETCH = 1.05;
constexpr double POINTER_DROP = 10;
} // namespace

Wire::Wire(uint32_t color) : _color(color) {}

void Wire::setLength(double length) { platform::Platform::current().state<WiresState>().length = length; }

double Wire::length() { return platform::Platform::current().state<WiresState>().length; }

platform::Point Wire::control(platform::Point a, platform::Point b)
{
    const double d = utils::QVMath::getDistance(a.x, a.y, b.x, b.y);
    const double m = std::min(a.y, b.y);
    // For (0, 0) and (30, 40) with a length of 80, the distance is 50 and the control point is
    // about (15.8, 30). Plugs farther apart than the length would give a negative sag, so the
    // upper plug's height is the floor.
    return {(a.x + b.x) / CONTROL_DIVISOR, std::max(m, m + length() - d)};
}

void Wire::draw(platform::Point a, platform::Point b)
{
    const platform::Point c = control(a, b);
    // Each drawing replaces the last; without this, a drag would leave a trail of curves.
    graphics().clear();
    graphics().lineStyle(THICKNESS, _color, ALPHA);
    graphics().moveTo(a.x, a.y);
    graphics().curveTo(c.x, c.y, b.x, b.y);
}

void Wire::drawParts(Part& a, Part& b)
{
    draw(a.socket(), b.socket());
    _a = platform::Weak<Part>(platform::Ref<Part>(a));
    _b = platform::Weak<Part>(platform::Ref<Part>(b));
    a.setWire(this);
    b.setWire(this);
}

void Wire::drawMouse(Part& selected, const platform::MouseEvent& e)
{
    // The wire keeps both ends during a drag, so the fixed end can still be found after the
    // dragged plug has let go of the wire.
    Part* from = opposite(selected);
    if (!from)
        return;
    const platform::Point ratio = display::View::resizeViewRatio();
    const double offset = display::View::resizeViewOffset();
    draw(from->socket(),
         {e.stageX() * ratio.x, e.stageY() * ratio.y * POINTER_STRETCH + offset * ratio.y + POINTER_DROP});
}

// A part that is neither end gets the first end, so callers pass one of the two.
Part* Wire::opposite(const Part& part) const { return _a.get() == &part ? _b.get() : _a.get(); }

} // namespace com::quorvane::WiresMinigame
