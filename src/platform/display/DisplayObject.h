#pragma once
// A node of the display tree: its place relative to its parent, how it shows, and how it is hit.
// Parents own their children; the link back to the parent is weak.

#include "platform/core/Class.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/Canvas.h"
#include "platform/display/GlowFilter.h"
#include "platform/geom/Matrix.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class DisplayObjectContainer;
class HitSearch;
class Stage;

class DisplayObject : public EventDispatcher {
    PLATFORM_CLASS()
public:
    DisplayObject();
    ~DisplayObject() override;

    [[nodiscard]] const std::string& name() const noexcept { return _name; }
    void setName(std::string name);

    [[nodiscard]] double x() const noexcept { return _matrix.tx; }
    [[nodiscard]] double y() const noexcept { return _matrix.ty; }
    [[nodiscard]] double scaleX() const noexcept { return _scaleX; }
    [[nodiscard]] double scaleY() const noexcept { return _scaleY; }
    /// Degrees, in (-180, 180].
    [[nodiscard]] double rotation() const noexcept { return _rotation; }
    void setX(double v);
    void setY(double v);
    void setScaleX(double v);
    void setScaleY(double v);
    void setRotation(double degrees);

    /// Reads back exactly what was set.
    [[nodiscard]] double alpha() const noexcept { return _alpha; }
    void setAlpha(double v);
    [[nodiscard]] bool visible() const noexcept { return _visible; }
    void setVisible(bool v);

    /// The transform from this object's space into its parent's.
    [[nodiscard]] const Matrix& matrix() const noexcept { return _matrix; }
    void setMatrix(const Matrix& m);
    /// The transform from this object's space into the stage's (or the root's, off the stage).
    [[nodiscard]] Matrix concatenatedMatrix() const;

    /// The size of the bounds in the parent's space. Setting one scales the object by its bounds;
    /// on empty bounds it does nothing.
    [[nodiscard]] virtual double width() const;
    [[nodiscard]] virtual double height() const;
    virtual void setWidth(double v);
    virtual void setHeight(double v);

    [[nodiscard]] DisplayObjectContainer* parent() const noexcept;
    /// The stage this object is on, or null.
    [[nodiscard]] Stage* stage() const noexcept;
    /// The topmost ancestor (the stage, when on it).
    [[nodiscard]] DisplayObject& root();

    /// The bounds of this object and its descendants, invisible ones included, in `targetSpace`
    /// (null: the stage's / the root's space).
    [[nodiscard]] Rectangle getBounds(const DisplayObject* targetSpace) const;
    [[nodiscard]] Point localToGlobal(Point p) const;
    [[nodiscard]] Point globalToLocal(Point p) const;
    /// Whether a stage point lies in the bounds or, with `shapeFlag`, on the drawn content.
    [[nodiscard]] bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    [[nodiscard]] bool hitTestObject(const DisplayObject& other) const;
    /// The pointer in this object's space.
    [[nodiscard]] double mouseX() const;
    [[nodiscard]] double mouseY() const;

    [[nodiscard]] const ColorTransform& colorTransform() const noexcept { return _color; }
    void setColorTransform(const ColorTransform& ct);
    [[nodiscard]] const std::vector<GlowFilter>& filters() const noexcept { return _filters; }
    void setFilters(std::vector<GlowFilter> filters);
    [[nodiscard]] BlendMode blendMode() const noexcept { return _blend; }
    void setBlendMode(BlendMode mode);

    /// Grows whenever this object's own picture changes (not its transform), for drawing caches.
    [[nodiscard]] uint64_t contentVersion() const noexcept { return _contentVersion; }

    /// Whether code placed this object since a timeline last did; timelines then leave it where it is.
    [[nodiscard]] bool placedByCode() const noexcept { return _placedByCode; }

    /// The bounds of this object's own content (not its children) in its own space.
    [[nodiscard]] virtual Rectangle contentBounds() const;
    /// Whether a point in this object's space lies on its own content; `exact` tests the drawn
    /// shape, otherwise its bounds.
    [[nodiscard]] virtual bool hitsContent(Point local, bool exact) const;

protected:
    void bubblePath(std::vector<RefPtr<EventDispatcher>>& path) override;
    /// Marks the picture of the stage this object is on as changed.
    void invalidate() const;
    /// As `invalidate`, and tells drawing caches that this object's own picture changed.
    void contentChanged();
    /// Moves the origin by an offset in this object's own space, as resizing itself needs; no mark of code.
    void shiftOrigin(double localDx, double localDy);
    /// Called when this object joins or leaves a stage (`stage()` still gives the old one),
    /// before the stage events are sent.
    virtual void stageChanged(Stage* stage);
    /// The bounds of the whole subtree, mapped by `toTarget` from this object's space.
    [[nodiscard]] virtual Rectangle subtreeBounds(const Matrix& toTarget) const;
    /// Whether a point in this object's space lies on the subtree's content.
    [[nodiscard]] virtual bool hitsSubtree(Point local, bool exact, bool visibleOnly) const;

private:
    friend class DisplayObjectContainer;
    friend class HitSearch;
    friend class MovieClip;
    friend class SimpleButton;
    friend class Stage;

    void composeMatrix();
    void setStageRecursive(Stage* stage);
    /// A timeline's placement: no mark of code.
    void placeFromTimeline(const Matrix& m, double alpha);

    std::string _name;
    Matrix _matrix;
    double _scaleX = 1;
    double _scaleY = 1;
    double _rotation = 0;
    double _alpha = 1;
    bool _visible = true;
    bool _placedByCode = false;
    ColorTransform _color;
    std::vector<GlowFilter> _filters;
    BlendMode _blend = BlendMode::Normal;
    uint64_t _contentVersion = 0;
    Weak<DisplayObjectContainer> _parent;
    Weak<Stage> _stage;
};

} // namespace platform
