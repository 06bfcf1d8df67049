#pragma once

namespace platform {

/// Something that the animation clock moves on.
class Animatable {
public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;
    /// Whether the next advance would change anything; a still clock lets the loop sleep.
    [[nodiscard]] virtual bool animating() const = 0;
};

} // namespace platform
