#pragma once
// Pointer events. A touch is "mouseDown", "mouseUp" and, when both hit one object, "click".
// They bubble to the stage; "rollOver" and "rollOut" do not.

#include "platform/core/Event.h"

namespace platform {

class InteractiveObject;

class MouseEvent : public Event {
public:
    static constexpr std::string_view CLICK = "click";
    static constexpr std::string_view MOUSE_DOWN = "mouseDown";
    static constexpr std::string_view MOUSE_UP = "mouseUp";
    static constexpr std::string_view MOUSE_MOVE = "mouseMove";
    static constexpr std::string_view MOUSE_OVER = "mouseOver";
    static constexpr std::string_view MOUSE_OUT = "mouseOut";
    static constexpr std::string_view ROLL_OVER = "rollOver";
    static constexpr std::string_view ROLL_OUT = "rollOut";

    MouseEvent(std::string type, bool bubbles = true, double localX = 0, double localY = 0, double stageX = 0,
               double stageY = 0, bool buttonDown = false, InteractiveObject* relatedObject = nullptr);

    [[nodiscard]] double localX() const noexcept { return _localX; }
    [[nodiscard]] double localY() const noexcept { return _localY; }
    [[nodiscard]] double stageX() const noexcept { return _stageX; }
    [[nodiscard]] double stageY() const noexcept { return _stageY; }
    [[nodiscard]] bool buttonDown() const noexcept { return _buttonDown; }
    /// For over and out: the object the pointer came from or went to.
    [[nodiscard]] InteractiveObject* relatedObject() const noexcept { return _related.get(); }

    [[nodiscard]] std::unique_ptr<Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    double _localX, _localY, _stageX, _stageY;
    bool _buttonDown;
    Weak<InteractiveObject> _related;
};

} // namespace platform
