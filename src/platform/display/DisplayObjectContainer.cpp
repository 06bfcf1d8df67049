/*
 * Owns an ordered child list and keeps it in step with each child's parent and stage links. Adding
 * runs through addChildAt, which detaches the child from a former parent and then inserts it;
 * removing ends in removeChildAt. Both send events to listeners that may rearrange the tree, so
 * the code holds references and checks positions or parents again afterwards. Insertion sends its
 * events after linking, removal before unlinking. Bounds and hit tests recurse through the
 * children's matrices.
 */
#include "platform/display/DisplayObjectContainer.h"

#include "platform/display/Stage.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

PLATFORM_DEFINE_CLASS(DisplayObjectContainer, "DisplayObjectContainer", InteractiveObject::staticClass())

namespace {

/// The object and its descendants, parents first: who hears a stage event.
void collect(DisplayObject& o, std::vector<Ref<DisplayObject>>& out)
{
    out.emplace_back(o);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            collect(*child, out);
}

void sendStageEvent(DisplayObject& o, std::string_view type, bool whileOn)
{
    // The list is gathered before the first event goes out, so listeners can change the tree
    // without disturbing the loop. The stage test is made just before each dispatch and skips
    // objects that an earlier listener took off the stage.
    std::vector<Ref<DisplayObject>> all;
    collect(o, all);
    for (auto& d : all)
        if ((d->stage() != nullptr) == whileOn)
            d->dispatchEvent(Event(std::string(type)));
}

} // namespace

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer()
{
    // Children may outlive the container through references held elsewhere, so their parent links
    // are cleared.
    for (auto& child : _children)
        child->_parent = Weak<DisplayObjectContainer>();
}

DisplayObject& DisplayObjectContainer::addChild(DisplayObject& child)
{
    std::size_t end = _children.size();
    // Re-adding a present child does not lengthen the list, so its last valid index is one lower:
    // with three children, it moves to index 2.
    if (child.parent() == this)
        --end; // it moves to the top
    return addChildAt(child, end);
}

DisplayObject& DisplayObjectContainer::addChildAt(DisplayObject& child, std::size_t index)
{
    // A cycle would make the walks up the parent chain, such as those in contains and
    // concatenatedMatrix, run forever.
    if (&child == this ||
        (dynamic_cast<DisplayObjectContainer*>(&child) && static_cast<DisplayObjectContainer&>(child).contains(*this)))
        throw std::invalid_argument("a container cannot be added to itself or to one of its descendants");
    if (dynamic_cast<Stage*>(&child))
        throw std::invalid_argument("the stage cannot be a child");
    // The old parent's list may hold the last reference, and removal drops it before the new list
    // takes one.
    Ref<DisplayObject> keep(child);
    if (child.parent() == this) {
        if (index >= _children.size())
            throw std::out_of_range("child index " + std::to_string(index) + " is out of range");
        // Within the same parent this is only a reorder, so no added or removed events are sent.
        setChildIndex(child, index);
        return child;
    }
    // Checked before the child leaves its old parent, so a bad index throws with the tree
    // unchanged.
    if (index > _children.size())
        throw std::out_of_range("child index " + std::to_string(index) + " is out of range");
    if (DisplayObjectContainer* old = child.parent()) {
        old->removeChild(child);
        index = std::min(index, _children.size()); // a removed handler may have changed this container
    }
    insert(child, index);
    return child;
}

void DisplayObjectContainer::insert(DisplayObject& child, std::size_t index)
{
    _children.insert(_children.begin() + std::ptrdiff_t(index), Ref<DisplayObject>(child));
    // Parent and stage links must be in place before the events below, because listeners may ask
    // for either.
    child._parent = Weak<DisplayObjectContainer>(this);
    Stage* s = stage();
    child.setStageRecursive(s);
    invalidate();
    child.dispatchEvent(Event(std::string(Event::ADDED)));
    // A listener of the added event may already have taken the child away, in which case the stage
    // event is dropped.
    if (s && child.stage() == s)
        sendStageEvent(child, Event::ADDED_TO_STAGE, true);
}

Ref<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject& child)
{
    return removeChildAt(getChildIndex(child));
}

Ref<DisplayObject> DisplayObjectContainer::removeChildAt(std::size_t index)
{
    // This reference keeps the child alive after its entry is erased, and is what the caller
    // receives.
    Ref<DisplayObject> child(getChildAt(index));
    // The events go out while the child is still in place, as listeners expect to find it there.
    child->dispatchEvent(Event(std::string(Event::REMOVED)));
    if (child->stage())
        sendStageEvent(*child, Event::REMOVED_FROM_STAGE, true);
    // Searched afresh because listeners may have added, removed or reordered children, leaving the
    // given index stale.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end())
        return child; // a listener has moved it already
    // The iterator found above must stay valid until the erase, so stageChanged overrides called
    // from here must not alter this container's list.
    child->setStageRecursive(nullptr);
    child->_parent = Weak<DisplayObjectContainer>();
    _children.erase(it);
    invalidate();
    return child;
}

void DisplayObjectContainer::removeChildren(std::size_t begin, std::size_t end)
{
    // Also guards the subtraction below, since size() - 1 on an empty list would wrap to a huge
    // index.
    if (_children.empty())
        return;
    // Only the end is clamped: the defaults on five children remove 0 to 4, while a begin of 5
    // throws.
    end = std::min(end, _children.size() - 1);
    if (begin > end)
        throw std::out_of_range("child range " + std::to_string(begin) + ".." + std::to_string(end) +
                                " is out of range");
    // Works from a copy, as each removal shifts the list and its listeners may change it further.
    // The parent test then skips children that a listener has already moved elsewhere.
    std::vector<Ref<DisplayObject>> doomed(_children.begin() + std::ptrdiff_t(begin),
                                           _children.begin() + std::ptrdiff_t(end) + 1);
    for (auto& child : doomed)
        if (child->parent() == this)
            removeChild(*child);
}

DisplayObject& DisplayObjectContainer::getChildAt(std::size_t index) const
{
    if (index >= _children.size())
        throw std::out_of_range("child index " + std::to_string(index) + " is out of range");
    return *_children[index];
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const
{
    // Names need not be unique; the lowest child with a matching name wins.
    for (const auto& child : _children)
        if (child->name() == name)
            return &child.get();
    return nullptr;
}

std::size_t DisplayObjectContainer::getChildIndex(const DisplayObject& child) const
{
    // Compares addresses, so this finds the very object and not one that merely looks equal.
    // Removal and reordering rely on the throw below to reject strangers.
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (&_children[i].get() == &child)
            return i;
    throw std::invalid_argument("the object is not a child of this container");
}

void DisplayObjectContainer::setChildIndex(DisplayObject& child, std::size_t index)
{
    std::size_t from = getChildIndex(child);
    if (index >= _children.size())
        throw std::out_of_range("child index " + std::to_string(index) + " is out of range");
    if (from == index)
        return;
    // The index is the final position, counted after the erase: moving A to 2 in A B C D leaves B
    // C D, then B C A D. The reference keeps the child alive between the two steps.
    Ref<DisplayObject> keep = _children[from];
    _children.erase(_children.begin() + std::ptrdiff_t(from));
    _children.insert(_children.begin() + std::ptrdiff_t(index), keep);
    invalidate();
}

void DisplayObjectContainer::swapChildren(DisplayObject& a, DisplayObject& b)
{
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(std::size_t a, std::size_t b)
{
    if (a >= _children.size() || b >= _children.size())
        throw std::out_of_range("child index is out of range");
    if (a == b)
        return;
    std::swap(_children[a], _children[b]);
    invalidate();
}

bool DisplayObjectContainer::contains(const DisplayObject& other) const
{
    // Climbs from the other object instead of searching down, so the cost depends on its depth and
    // not on the size of this subtree.
    for (const DisplayObject* o = &other; o; o = o->parent())
        if (o == this)
            return true;
    return false;
}

Rectangle DisplayObjectContainer::subtreeBounds(const Matrix& toTarget) const
{
    Rectangle r = DisplayObject::subtreeBounds(toTarget);
    // Each child's content is mapped straight into the target space and boxed there. Boxing in
    // every intermediate space instead would inflate the result under rotation.
    for (const auto& child : _children)
        r = r.united(child->subtreeBounds(toTarget * child->matrix()));
    return r;
}

bool DisplayObjectContainer::hitsSubtree(Point local, bool exact, bool visibleOnly) const
{
    if (hitsContent(local, exact))
        return true;
    for (const auto& child : _children) {
        if (visibleOnly && !child->visible())
            continue;
        const Matrix& m = child->matrix();
        // The point is taken into the child's space by the inverse matrix: for a child at x 10
        // with scale 2, local x 16 becomes 3. A child whose matrix has no inverse is skipped along
        // with its descendants.
        if (m.determinant() != 0 && child->hitsSubtree(m.inverted().apply(local), exact, visibleOnly))
            return true;
    }
    return false;
}

} // namespace platform
