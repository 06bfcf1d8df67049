#pragma once
// One wire of the wires game: a thick line that sags between its two plugs by as much as they
// are closer together than the slack length shared by every wire.

#include "platform/core/Ref.h"
#include "platform/display/Shape.h"
#include "platform/geom/Point.h"

#include <cstdint>

namespace platform {
class MouseEvent;
} // namespace platform

namespace com::quorvane::WiresMinigame {

class Part;

class Wire : public platform::Shape {
    PLATFORM_CLASS()
public:
    static constexpr double THICKNESS = 5;
    static constexpr double ALPHA = 0.8;

    explicit Wire(uint32_t color);

    /// The slack length of every wire of this run.
    static void setLength(double length);
    [[nodiscard]] static double length();
    /// Where the curve between a and b bends towards.
    [[nodiscard]] static platform::Point control(platform::Point a, platform::Point b);

    void draw(platform::Point a, platform::Point b);
    /// Joins the two plugs: both hold this wire afterwards.
    void drawParts(Part& a, Part& b);
    /// From the socket of the end that is not `selected` to the pointer, in design coordinates.
    void drawMouse(Part& selected, const platform::MouseEvent& e);
    /// The end that is not `part`.
    [[nodiscard]] Part* opposite(const Part& part) const;

    [[nodiscard]] uint32_t color() const noexcept { return _color; }
    [[nodiscard]] Part* a() const noexcept { return _a.get(); }
    [[nodiscard]] Part* b() const noexcept { return _b.get(); }

private:
    uint32_t _color;
    platform::Weak<Part> _a;
    platform::Weak<Part> _b;
};

} // namespace com::quorvane::WiresMinigame
