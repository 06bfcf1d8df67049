#pragma once
// A display object with children, drawn bottom first. Adding a child that has a parent moves it.

#include "platform/display/InteractiveObject.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

class DisplayObjectContainer : public InteractiveObject {
    PLATFORM_CLASS()
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    DisplayObject& addChild(DisplayObject& child);
    /// Throws std::out_of_range when `index` is past the end.
    DisplayObject& addChildAt(DisplayObject& child, std::size_t index);
    /// Throws std::invalid_argument when `child` is not a child of this container.
    Ref<DisplayObject> removeChild(DisplayObject& child);
    Ref<DisplayObject> removeChildAt(std::size_t index);
    /// Removes the children from `begin` up to and including `end`.
    void removeChildren(std::size_t begin = 0, std::size_t end = SIZE_MAX);

    [[nodiscard]] std::size_t numChildren() const noexcept { return _children.size(); }
    [[nodiscard]] DisplayObject& getChildAt(std::size_t index) const;
    [[nodiscard]] DisplayObject* getChildByName(std::string_view name) const;
    [[nodiscard]] std::size_t getChildIndex(const DisplayObject& child) const;
    void setChildIndex(DisplayObject& child, std::size_t index);
    void swapChildren(DisplayObject& a, DisplayObject& b);
    void swapChildrenAt(std::size_t a, std::size_t b);
    /// Whether `other` is this container or one of its descendants.
    [[nodiscard]] bool contains(const DisplayObject& other) const;
    [[nodiscard]] const std::vector<Ref<DisplayObject>>& children() const noexcept { return _children; }

    /// Whether the children can be targets of pointer events; when not, the container is hit as a whole.
    [[nodiscard]] bool mouseChildren() const noexcept { return _mouseChildren; }
    void setMouseChildren(bool on) noexcept { _mouseChildren = on; }

protected:
    [[nodiscard]] Rectangle subtreeBounds(const Matrix& toTarget) const override;
    [[nodiscard]] bool hitsSubtree(Point local, bool exact, bool visibleOnly) const override;

private:
    friend class DisplayObject;
    friend class MovieClip;
    void insert(DisplayObject& child, std::size_t index);

    std::vector<Ref<DisplayObject>> _children;
    bool _mouseChildren = true;
};

} // namespace platform
