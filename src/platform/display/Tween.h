#pragma once
// Moves one numeric property of a display object to a target over a time, with an ease. One
// tween runs per object and property: a new one replaces the running one, whose completion is
// then never reported. Steps run on the loop at the frame rate and stop when the object dies.

#include <functional>

namespace platform {

class DisplayObject;

class Tween {
public:
    enum class Property { X, Y, Alpha, ScaleX, ScaleY };
    enum class Ease { QuadOut, BackOut };
    using Complete = std::function<void()>;

    /// Starts from the property's current value; `seconds` <= 0 finishes on the next turn.
    static void to(DisplayObject& target, Property property, double value, double seconds, Ease ease = Ease::QuadOut,
                   Complete onComplete = {});
    /// Stops a running tween where it is, without its completion.
    static void kill(const DisplayObject& target, Property property);
    [[nodiscard]] static bool running(const DisplayObject& target, Property property);
    /// The eased share of the way at time share `t` in [0, 1].
    [[nodiscard]] static double ease(Ease ease, double t);
};

} // namespace platform
