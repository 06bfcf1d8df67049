#pragma once
// Holds other GPU objects, drawn bottom first. A child has one parent: adding it elsewhere
// takes it from the old one.

#include "platform/gpu/GpuObject.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace platform {

class GpuContainer : public GpuObject {
public:
    GpuContainer() = default;

    /// Puts the child on top.
    void addChild(Ref<GpuObject> child);
    /// Puts the child at `index` (0 is the bottom, numChildren() the top); throws std::out_of_range beyond.
    void addChildAt(Ref<GpuObject> child, std::size_t index);
    /// Takes a child out; an object that is not a child is left alone.
    void removeChild(GpuObject& child);
    void removeChildren();
    /// Moves a child to another place in the order; throws std::out_of_range beyond the last.
    void setChildIndex(GpuObject& child, std::size_t index);

    [[nodiscard]] std::size_t numChildren() const noexcept { return _children.size(); }
    [[nodiscard]] GpuObject& childAt(std::size_t index) const;
    [[nodiscard]] std::optional<std::size_t> childIndex(const GpuObject& child) const;
    /// Whether `o` is this container or lies anywhere below it.
    [[nodiscard]] bool contains(const GpuObject& o) const;

    [[nodiscard]] Rectangle bounds() const override;
    [[nodiscard]] bool stale() const override;
    void markDrawn() override;

protected:
    void drawContent(Canvas& canvas, const Matrix& toCanvas, double alpha) override;

private:
    void detach(GpuObject& child);
    std::vector<Ref<GpuObject>> _children;
};

} // namespace platform
