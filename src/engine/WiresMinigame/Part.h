#pragma once
// One plug of the wires game: an instance of its plug graphic at its grid place. Its `x` and
// `y` are the socket point (the place plus the socket offset shared by every plug), which is
// what the wires are drawn to.

#include "engine/utils/GraphicsDesignExtension.h"
#include "platform/core/Ref.h"
#include "platform/geom/Point.h"

namespace com::quorvane::WiresMinigame {

class Wire;

class Part : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    Part(const platform::Class& graphics, platform::Point loc);

    /// The socket offset of every plug of this run.
    static void setHole(platform::Point hole);
    [[nodiscard]] static platform::Point hole();

    /// The socket point; the place itself stays `DisplayObject::x()` and `y()`.
    [[nodiscard]] double x() const;
    [[nodiscard]] double y() const;
    [[nodiscard]] platform::Point socket() const { return {x(), y()}; }

    [[nodiscard]] Wire* wire() const noexcept { return _wire.get(); }
    void setWire(Wire* wire);

private:
    platform::Weak<Wire> _wire;
};

} // namespace com::quorvane::WiresMinigame
