#pragma once
// A container with vector content of its own (drawn beneath its children), button mode and dragging.

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

#include <optional>

namespace platform {

class Sprite : public DisplayObjectContainer {
    PLATFORM_CLASS()
public:
    Sprite();
    ~Sprite() override;

    [[nodiscard]] Graphics& graphics() noexcept { return _graphics; }
    [[nodiscard]] const Graphics& graphics() const noexcept { return _graphics; }

    /// With button mode on, the stage shows the hand cursor over the sprite (when `useHandCursor`).
    [[nodiscard]] bool buttonMode() const noexcept { return _buttonMode; }
    void setButtonMode(bool on);
    [[nodiscard]] bool useHandCursor() const noexcept { return _useHandCursor; }
    void setUseHandCursor(bool on);

    /// Another object whose shape stands for this sprite's own content when hit-tested; it is
    /// not a target itself.
    [[nodiscard]] DisplayObject* hitArea() const noexcept { return _hitArea.get(); }
    void setHitArea(DisplayObject* area);

    /// The sprite follows the pointer until `stopDrag`, optionally kept inside `bounds` (parent space).
    void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
    void stopDrag();

    [[nodiscard]] Rectangle contentBounds() const override;
    [[nodiscard]] bool hitsContent(Point local, bool exact) const override;

private:
    Graphics _graphics;
    bool _buttonMode = false;
    bool _useHandCursor = true;
    Weak<DisplayObject> _hitArea;
};

} // namespace platform
