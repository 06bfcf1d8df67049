/*
 * Walks the display tree from the top child down, carrying the point into each child's space, and
 * returns the first object that can take the event. Hit areas are tested with the stored stage
 * point instead, as they need not lie in the container's space.
 */
#include "platform/display/HitSearch.h"

#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"

namespace platform {

namespace {

// A matrix with a zero determinant, such as a scale of 0, has no inverse; ok turns false and the
// child is skipped.
Point into(const DisplayObject& child, Point parentLocal, bool& ok)
{
    const Matrix& m = child.matrix();
    ok = m.determinant() != 0;
    return ok ? m.inverted().apply(parentLocal) : Point{};
}

} // namespace

InteractiveObject* HitSearch::container(DisplayObjectContainer& c, Point local, bool isStage)
{
    auto* sprite = dynamic_cast<Sprite*>(&c);
    DisplayObject* area = sprite ? sprite->hitArea() : nullptr;
    // With its children closed to the pointer, the whole subtree counts as the container's own
    // surface.
    if (!c.mouseChildren()) {
        bool hit = area ? areaHit(*area) : static_cast<const DisplayObject&>(c).hitsSubtree(local, true, true);
        return hit && c.mouseEnabled() && !isStage ? &c : nullptr;
    }
    bool bare = false;
    const auto& kids = c.children();
    for (auto i = kids.size(); i-- > 0;) {
        Ref<DisplayObject> child = kids[i];
        if (!child->visible() || child.operator->() == area)
            continue;
        bool ok = false;
        Point p = into(*child, local, ok);
        if (!ok)
            continue;
        if (auto* inner = dynamic_cast<DisplayObjectContainer*>(child.operator->())) {
            if (InteractiveObject* t = container(*inner, p, false))
                return t;
        } else if (auto* button = dynamic_cast<SimpleButton*>(child.operator->())) {
            // A disabled button takes no event and does not count as bare either, so the search
            // goes on beneath it.
            if (button->mouseEnabled() && button->enabled() && button->hitsContent(p, true))
                return button;
        } else if (auto* io = dynamic_cast<InteractiveObject*>(child.operator->())) {
            if (io->mouseEnabled() && io->hitsContent(p, true))
                return io;
        } else if (!bare && child->hitsSubtree(p, true, true)) {
            bare = true;
        }
    }
    if (isStage || !c.mouseEnabled())
        return nullptr;
    // A hit area replaces the content altogether, so bare children are ignored when there is one.
    bool own = area ? areaHit(*area) : (bare || c.hitsContent(local, true));
    return own ? &c : nullptr;
}

bool HitSearch::areaHit(const DisplayObject& area) const
{
    return area.hitTestPoint(_stagePoint.x, _stagePoint.y, true);
}

} // namespace platform
