/*
 * Keeps an ordered list of strong references to children, each of which points back weakly, and
 * edits both sides together. Adding, by either method, ends in `addChildAt`, which checks the
 * request before it touches the old parent, so a refused child leaves the tree as it was. Drawing,
 * staleness and the drawn marks are passed down to the children in list order.
 */
#include "platform/gpu/GpuContainer.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

void GpuContainer::addChild(Ref<GpuObject> child)
{
    // A child already here leaves its place first: with three children, adding one again targets
    // index 2, not 3.
    std::size_t top = numChildren();
    if (child->parent() == this)
        --top;
    addChildAt(std::move(child), top);
}

void GpuContainer::addChildAt(Ref<GpuObject> child, std::size_t index)
{
    // A loop of parents would make the walks up the tree endless.
    if (auto* asContainer = dynamic_cast<GpuContainer*>(&child.get()); asContainer && asContainer->contains(*this))
        throw std::invalid_argument("A GPU container cannot hold itself or its parents");
    std::size_t top = numChildren() - (child->parent() == this ? 1 : 0);
    if (index > top)
        throw std::out_of_range("Child index " + std::to_string(index) + " beyond " + std::to_string(top));
    if (child->parent())
        child->parent()->detach(*child);
    child->_parent = Weak<GpuContainer>(this);
    _children.insert(_children.begin() + std::ptrdiff_t(index), child);
    changed();
}

void GpuContainer::detach(GpuObject& child)
{
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return &c.get() == &child; });
    if (it == _children.end())
        return;
    Ref<GpuObject> keep = *it; // the child may hold the last reference to us
    changed();
    child._parent = Weak<GpuContainer>();
    // `keep` delays the child's destructor until the function ends, when the list is in order and
    // no member is used any more.
    _children.erase(it);
}

void GpuContainer::removeChild(GpuObject& child) { detach(child); }

void GpuContainer::removeChildren()
{
    if (_children.empty())
        return;
    changed();
    std::vector<Ref<GpuObject>> gone;
    // The list is emptied before the children are released, so nothing they run on the way out
    // sees half-removed entries.
    gone.swap(_children);
    for (auto& c : gone)
        c->_parent = Weak<GpuContainer>();
}

void GpuContainer::setChildIndex(GpuObject& child, std::size_t index)
{
    auto from = childIndex(child);
    if (!from)
        throw std::invalid_argument("Not a child of this GPU container");
    if (index >= numChildren())
        throw std::out_of_range("Child index " + std::to_string(index) + " beyond the last");
    // `index` counts after the removal: moving A to 2 in [A, B, C] gives [B, C, A].
    Ref<GpuObject> keep = _children[*from];
    _children.erase(_children.begin() + std::ptrdiff_t(*from));
    _children.insert(_children.begin() + std::ptrdiff_t(index), keep);
    changed();
}

GpuObject& GpuContainer::childAt(std::size_t index) const
{
    if (index >= numChildren())
        throw std::out_of_range("Child index " + std::to_string(index) + " beyond the last");
    return _children[index].get();
}

std::optional<std::size_t> GpuContainer::childIndex(const GpuObject& child) const
{
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (&_children[i].get() == &child)
            return i;
    return std::nullopt;
}

bool GpuContainer::contains(const GpuObject& o) const
{
    for (const GpuObject* p = &o; p; p = p->parent())
        if (p == this)
            return true;
    return false;
}

Rectangle GpuContainer::bounds() const
{
    Rectangle all;
    for (const auto& c : _children) {
        // The filter's area is in the child's own space, so it is taken before the transform.
        // Hidden children count too.
        Rectangle b = c->filter() ? c->filter()->area(c->bounds()) : c->bounds();
        if (!b.isEmpty())
            all = all.united(c->transform().apply(b));
    }
    return all;
}

bool GpuContainer::stale() const
{
    return GpuObject::stale() ||
           std::any_of(_children.begin(), _children.end(), [](const auto& c) { return c->stale(); });
}

void GpuContainer::markDrawn()
{
    GpuObject::markDrawn();
    // Hidden children are marked as well; otherwise a changed texture on one would keep `stale`
    // true after each draw.
    for (auto& c : _children)
        c->markDrawn();
}

void GpuContainer::drawContent(Canvas& canvas, const Matrix& toCanvas, double alpha)
{
    // A child may remove itself or others while drawing (a listener on a texture, say).
    std::vector<Ref<GpuObject>> children = _children;
    for (auto& c : children)
        c->draw(canvas, toCanvas, alpha);
}

} // namespace platform
