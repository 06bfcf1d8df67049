/*
 * Shows one of up to three pictures as a button's own content and hit-tests a fourth. The pictures
 * sit in slots instead of a child list, so the code itself passes the stage on to them, both when
 * the button's stage changes and when a slot is refilled. Bounds follow the picture shown, while
 * hits follow the hit picture, or the up picture without one, whatever the state.
 */
#include "platform/display/SimpleButton.h"

namespace platform {

PLATFORM_DEFINE_CLASS(SimpleButton, "SimpleButton", InteractiveObject::staticClass())

SimpleButton::SimpleButton() = default;

SimpleButton::SimpleButton(RefPtr<DisplayObject> up, RefPtr<DisplayObject> over, RefPtr<DisplayObject> down,
                           RefPtr<DisplayObject> hit)
    : _up(std::move(up)), _over(std::move(over)), _down(std::move(down)), _hit(std::move(hit))
{}

SimpleButton::~SimpleButton() = default;

void SimpleButton::setUpState(RefPtr<DisplayObject> s) { replace(_up, std::move(s)); }

void SimpleButton::setOverState(RefPtr<DisplayObject> s) { replace(_over, std::move(s)); }

void SimpleButton::setDownState(RefPtr<DisplayObject> s) { replace(_down, std::move(s)); }

void SimpleButton::setHitTestState(RefPtr<DisplayObject> s) { replace(_hit, std::move(s)); }

void SimpleButton::replace(RefPtr<DisplayObject>& slot, RefPtr<DisplayObject> picture)
{
    // The old picture leaves the stage before the assignment, which may drop its last reference.
    if (slot)
        slot->setStageRecursive(nullptr);
    slot = std::move(picture);
    if (slot)
        slot->setStageRecursive(stage());
    contentChanged();
}

void SimpleButton::stageChanged(Stage* stage)
{
    for (auto* slot : {&_up, &_over, &_down, &_hit})
        if (*slot)
            (*slot)->setStageRecursive(stage);
}

void SimpleButton::setEnabled(bool on)
{
    _enabled = on;
    // Enabling changes no picture here; the stage picks the state at its next button update.
    if (!on)
        setState(State::Up);
}

void SimpleButton::setState(State s)
{
    if (s == _state)
        return;
    _state = s;
    contentChanged();
}

DisplayObject* SimpleButton::currentStateObject() const noexcept
{
    DisplayObject* shown = _state == State::Down ? _down.get() : _state == State::Over ? _over.get() : nullptr;
    return shown ? shown : _up.get();
}

Rectangle SimpleButton::contentBounds() const { return subtreeBounds(Matrix{}); }

bool SimpleButton::hitsContent(Point local, bool exact) const
{
    DisplayObject* area = _hit ? _hit.get() : _up.get();
    // A picture scaled to zero has no inverse matrix, so it counts as missed.
    if (!area || area->matrix().determinant() == 0)
        return false;
    return area->hitsSubtree(area->matrix().inverted().apply(local), exact, false);
}

Rectangle SimpleButton::subtreeBounds(const Matrix& toTarget) const
{
    DisplayObject* shown = currentStateObject();
    return shown ? shown->subtreeBounds(toTarget * shown->matrix()) : Rectangle{};
}

bool SimpleButton::hitsSubtree(Point local, bool exact, bool /*visibleOnly*/) const
{
    return hitsContent(local, exact);
}

} // namespace platform
