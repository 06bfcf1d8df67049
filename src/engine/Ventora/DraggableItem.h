#pragma once
// The picture of a selected inventory item that hangs below and to the right of the pointer
// until it is dropped. It sends nothing: a drop on a room item is that item's own click.

#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"

namespace com::quorvane::Ventora {

class DraggableItem : public platform::Sprite {
    PLATFORM_CLASS()
public:
    /// Null: the draggable sprite itself moves.
    explicit DraggableItem(platform::DisplayObject* customeGraphics = nullptr);
    ~DraggableItem() override;

    /// The target must be on the stage.
    void drag();
    void move(platform::MouseEvent* e = nullptr);
    void drop(bool resetLocation = false);

    [[nodiscard]] platform::Point initialLocation() const noexcept { return _initialLocation; }
    [[nodiscard]] platform::DisplayObject* customeGraphics() const noexcept { return _customeGraphics.get(); }
    [[nodiscard]] platform::DisplayObject& target() noexcept;

private:
    void onMove(platform::MouseEvent& e) { move(&e); }

    platform::RefPtr<platform::DisplayObject> _customeGraphics;
    platform::Weak<platform::Stage> _stage;
    platform::Point _initialLocation;
};

} // namespace com::quorvane::Ventora
