/*
 * Makes a picture follow the pointer from drag() until drop(), moving either the graphics it was
 * given or the sprite itself. drag() notes the starting position and listens on the stage; drop()
 * stops that and can restore the position.
 */
#include "engine/Ventora/DraggableItem.h"

#include "platform/core/Loop.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

#include <stdexcept>

namespace com::quorvane::Ventora {

PLATFORM_DEFINE_CLASS(DraggableItem, "com.quorvane.Ventora::DraggableItem", platform::Sprite::staticClass())

DraggableItem::DraggableItem(platform::DisplayObject* customeGraphics) : _customeGraphics(customeGraphics) {}

DraggableItem::~DraggableItem() = default;

platform::DisplayObject& DraggableItem::target() noexcept
{
    return _customeGraphics ? *_customeGraphics : static_cast<platform::DisplayObject&>(*this);
}

void DraggableItem::drag()
{
    platform::DisplayObject& t = target();
    platform::Stage* stage = t.stage();
    if (!stage)
        throw std::logic_error("A draggable item's picture must be on the stage when its drag starts");
    _initialLocation = {t.x(), t.y()};
    move();
    // Remembers the stage that got the listener, since the target may have left it by the time
    // drop() removes the listener.
    _stage = platform::Weak<platform::Stage>(stage);
    stage->addEventListener(platform::MouseEvent::MOUSE_MOVE, this, &DraggableItem::onMove);
}

void DraggableItem::move(platform::MouseEvent* e)
{
    platform::DisplayObject& t = target();
    platform::Stage* stage = t.stage();
    if (!stage)
        return;
    platform::Point p = stage->pointer();
    // The pointer is in stage coordinates but x and y are relative to the parent. A converted
    // pointer of (100, 50) puts the target at (110, 70).
    if (platform::DisplayObjectContainer* parent = t.parent())
        p = parent->globalToLocal(p);
    t.setX(p.x + 10);
    t.setY(p.y + 20);
    if (e)
        platform::Loop::current().requestFrame();
}

void DraggableItem::drop(bool resetLocation)
{
    if (platform::RefPtr<platform::Stage> stage = _stage.strong())
        stage->removeEventListener(platform::MouseEvent::MOUSE_MOVE, this, &DraggableItem::onMove);
    _stage = {};
    if (resetLocation) {
        target().setX(_initialLocation.x);
        target().setY(_initialLocation.y);
    }
}

} // namespace com::quorvane::Ventora
