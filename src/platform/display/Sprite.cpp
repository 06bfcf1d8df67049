/*
 * Gives a container its own vector drawing and leaves dragging to the stage, which tracks one
 * dragged sprite at a time.
 */
#include "platform/display/Sprite.h"

#include "platform/display/Stage.h"

namespace platform {

PLATFORM_DEFINE_CLASS(Sprite, "Sprite", DisplayObjectContainer::staticClass())

Sprite::Sprite()
{
    _graphics.setOnChange([this] { contentChanged(); });
}

Sprite::~Sprite() = default;

void Sprite::setButtonMode(bool on) { _buttonMode = on; }

void Sprite::setUseHandCursor(bool on) { _useHandCursor = on; }

void Sprite::setHitArea(DisplayObject* area) { _hitArea = Weak<DisplayObject>(area); }

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds)
{
    // Off the stage the call does nothing and is not remembered.
    if (Stage* s = stage())
        s->setDragged(this, lockCenter, bounds);
}

void Sprite::stopDrag()
{
    // Only the sprite being dragged can end the drag; another sprite's call leaves it running.
    if (Stage* s = stage(); s && s->_dragged.get() == this)
        s->setDragged(nullptr, false, std::nullopt);
}

Rectangle Sprite::contentBounds() const { return _graphics.bounds(); }

bool Sprite::hitsContent(Point local, bool exact) const
{
    return exact ? _graphics.hits(local) : _graphics.bounds().contains(local.x, local.y);
}

} // namespace platform
