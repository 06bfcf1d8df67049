#pragma once
// Something drawn on the GPU layer: placed, scaled, turned and faded in its parent's space.
// Changes made through the setters reach the stage, which then asks for a redraw.

#include "platform/core/EventDispatcher.h"
#include "platform/display/Canvas.h"
#include "platform/geom/Matrix.h"
#include "platform/gpu/DisplacementMapFilter.h"

#include <cstdint>
#include <string_view>

namespace platform {

class GpuContainer;
class GpuStage;

class GpuObject : public EventDispatcher {
public:
    [[nodiscard]] double x() const noexcept { return _x; }
    [[nodiscard]] double y() const noexcept { return _y; }
    [[nodiscard]] double scaleX() const noexcept { return _scaleX; }
    [[nodiscard]] double scaleY() const noexcept { return _scaleY; }
    /// Radians, clockwise on the screen.
    [[nodiscard]] double rotation() const noexcept { return _rotation; }
    /// The point of the object's own space that sits at (x, y) and that it turns about.
    [[nodiscard]] Point pivot() const noexcept { return _pivot; }
    [[nodiscard]] double alpha() const noexcept { return _alpha; }
    [[nodiscard]] bool visible() const noexcept { return _visible; }
    void setX(double v) { assign(_x, v); }
    void setY(double v) { assign(_y, v); }
    void setPosition(double x, double y);
    void setScaleX(double v) { assign(_scaleX, v); }
    void setScaleY(double v) { assign(_scaleY, v); }
    void setRotation(double radians) { assign(_rotation, radians); }
    void setPivot(Point p);
    void setAlpha(double v) { assign(_alpha, v); }
    void setVisible(bool on);

    /// Sets a number by its name: x, y, scaleX, scaleY, rotation, alpha, visible (non-zero).
    /// Returns false for a name it does not know.
    virtual bool setProperty(std::string_view name, double value);

    [[nodiscard]] DisplacementMapFilter* filter() const noexcept { return _filter.get(); }
    void setFilter(RefPtr<DisplacementMapFilter> filter);

    [[nodiscard]] GpuContainer* parent() const noexcept { return _parent.get(); }
    /// The stage this object is shown on, or null when it is not on one.
    [[nodiscard]] GpuStage* stage() const noexcept;
    void removeFromParent();

    /// Maps the object's own space to its parent's.
    [[nodiscard]] Matrix transform() const;
    /// What the object covers in its own space, before any filter.
    [[nodiscard]] virtual Rectangle bounds() const = 0;

    /// Draws the object; `toCanvas` maps its parent's space to canvas pixels.
    void draw(Canvas& canvas, const Matrix& toCanvas, double parentAlpha);

    /// Whether a texture or filter beneath it changed since it was last drawn.
    [[nodiscard]] virtual bool stale() const;
    /// Remembers what was drawn, so that `stale` is false until the next change.
    virtual void markDrawn();

protected:
    GpuObject() = default;

    virtual void drawContent(Canvas& canvas, const Matrix& toCanvas, double alpha) = 0;
    /// Tells the stage that the picture changed.
    void changed();

private:
    friend class GpuContainer;
    friend class GpuStage;

    void assign(double& field, double value);
    void drawFiltered(Canvas& canvas, const Matrix& toCanvas, double alpha);

    double _x = 0, _y = 0, _scaleX = 1, _scaleY = 1, _rotation = 0, _alpha = 1;
    Point _pivot;
    bool _visible = true;
    RefPtr<DisplacementMapFilter> _filter;
    uint64_t _drawnFilterVersion = 0;
    // The content and the filtered picture of the last filtered draw, reused while their size holds.
    RefPtr<BitmapData> _unfiltered;
    RefPtr<BitmapData> _filtered;
    Weak<GpuContainer> _parent;
    Weak<GpuStage> _stage; // set on the stage's root only
};

} // namespace platform
