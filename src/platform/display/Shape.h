#pragma once
// Vector content with no input of its own: a hit on it counts for its nearest interactive ancestor.

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

class Shape : public DisplayObject {
    PLATFORM_CLASS()
public:
    Shape();

    [[nodiscard]] Graphics& graphics() noexcept { return _graphics; }
    [[nodiscard]] const Graphics& graphics() const noexcept { return _graphics; }

    [[nodiscard]] Rectangle contentBounds() const override;
    [[nodiscard]] bool hitsContent(Point local, bool exact) const override;

private:
    Graphics _graphics;
};

} // namespace platform
