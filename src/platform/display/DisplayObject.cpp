/*
 * Keeps each node's placement twice: as a matrix, which drawing and hit tests use, and as scale
 * and rotation, which scripts read and set. Setters for scale and rotation rebuild the matrix, and
 * a matrix set whole is split back into them. Space conversions multiply matrices up the parent
 * chain; bounds and hits go through virtual subtree methods that containers extend to their
 * children. Visible changes end in a call that tells the current stage to redraw.
 */
#include "platform/display/DisplayObject.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/FrameListeners.h"
#include "platform/display/Stage.h"

#include <cmath>
#include <numbers>

namespace platform {

PLATFORM_DEFINE_CLASS(DisplayObject, "DisplayObject", objectClassInfo())

namespace {
constexpr double DEGREES = 180.0 / std::numbers::pi;

double normalisedDegrees(double degrees)
{
    // The result lies in (-180, 180]: 270 becomes -90, and -180 becomes 180.
    double r = std::fmod(degrees, 360.0);
    if (r > 180)
        r -= 360;
    else if (r <= -180)
        r += 360;
    return r;
}
} // namespace

DisplayObject::DisplayObject() { FrameListeners::install(); }

DisplayObject::~DisplayObject() = default;

void DisplayObject::setName(std::string name) { _name = std::move(name); }

// Rewrites the four linear terms and leaves the position alone. Skew from an earlier setMatrix is
// lost here, since scale and rotation cannot express it.
void DisplayObject::composeMatrix()
{
    double cs, sn;
    if (std::fmod(_rotation, 90) == 0) { // quarter turns stay exact, so that pictures stay axis-aligned
        // Adding 4 keeps the index non-negative: -90 gives -1 + 4 = 3, so cosine 0 and sine -1.
        int quarter = int(std::lround(_rotation / 90) + 4) % 4;
        static constexpr double COS[] = {1, 0, -1, 0}, SIN[] = {0, 1, 0, -1};
        cs = COS[quarter];
        sn = SIN[quarter];
    } else {
        cs = std::cos(_rotation / DEGREES);
        sn = std::sin(_rotation / DEGREES);
    }
    _matrix.a = _scaleX * cs;
    _matrix.b = _scaleX * sn;
    _matrix.c = -_scaleY * sn;
    _matrix.d = _scaleY * cs;
    invalidate();
}

void DisplayObject::setX(double v)
{
    // Set before the equality test, so writing the present value still claims the object from its
    // timeline.
    _placedByCode = true;
    if (_matrix.tx == v)
        return;
    _matrix.tx = v;
    invalidate();
}

void DisplayObject::setY(double v)
{
    _placedByCode = true;
    if (_matrix.ty == v)
        return;
    _matrix.ty = v;
    invalidate();
}

void DisplayObject::setScaleX(double v)
{
    _placedByCode = true;
    _scaleX = v;
    composeMatrix();
}

void DisplayObject::setScaleY(double v)
{
    _placedByCode = true;
    _scaleY = v;
    composeMatrix();
}

void DisplayObject::setRotation(double degrees)
{
    _placedByCode = true;
    _rotation = normalisedDegrees(degrees);
    composeMatrix();
}

void DisplayObject::setAlpha(double v)
{
    _placedByCode = true;
    if (_alpha == v)
        return;
    _alpha = v;
    invalidate();
}

void DisplayObject::setVisible(bool v)
{
    if (_visible == v)
        return;
    _visible = v;
    invalidate();
}

void DisplayObject::setMatrix(const Matrix& m)
{
    _placedByCode = true;
    // Passing the current alpha makes this change the matrix alone; the mark of code is set here
    // because the shared method leaves it untouched.
    placeFromTimeline(m, _alpha);
}

void DisplayObject::placeFromTimeline(const Matrix& m, double alpha)
{
    if (alpha != _alpha) {
        _alpha = alpha;
        invalidate();
    }
    if (m == _matrix)
        return;
    _matrix = m;
    // The scales are the lengths of the transformed axes, so they come out positive. A negative
    // determinant means a mirror image, and that sign is put on the y scale: a matrix with a = -1
    // and d = 1 reads back as scaleX 1, scaleY -1 and rotation 180, which composes to the same
    // matrix.
    _scaleX = std::hypot(m.a, m.b);
    _scaleY = std::hypot(m.c, m.d);
    if (m.determinant() < 0)
        _scaleY = -_scaleY;
    _rotation = (m.a == 0 && m.b == 0) ? 0 : normalisedDegrees(std::atan2(m.b, m.a) * DEGREES);
    invalidate();
}

void DisplayObject::shiftOrigin(double localDx, double localDy)
{
    if (localDx == 0 && localDy == 0)
        return;
    // The offset goes through the full matrix, so the local point becomes the new origin: with tx
    // 10, scale 2 and no rotation, an offset of 3 gives tx 16.
    Point moved = _matrix.apply(Point{localDx, localDy});
    _matrix.tx = moved.x;
    _matrix.ty = moved.y;
    invalidate();
}

Matrix DisplayObject::concatenatedMatrix() const
{
    Matrix m = _matrix;
    // Each ancestor multiplies from the left, so the object's own matrix applies first and the
    // topmost one last.
    for (const DisplayObject* p = parent(); p; p = p->parent())
        m = p->_matrix * m;
    return m;
}

DisplayObjectContainer* DisplayObject::parent() const noexcept { return _parent.get(); }

Stage* DisplayObject::stage() const noexcept { return _stage.get(); }

DisplayObject& DisplayObject::root()
{
    DisplayObject* r = this;
    while (DisplayObject* p = r->parent())
        r = p;
    return *r;
}

Rectangle DisplayObject::contentBounds() const { return {}; }

bool DisplayObject::hitsContent(Point /*local*/, bool /*exact*/) const { return false; }

Rectangle DisplayObject::subtreeBounds(const Matrix& toTarget) const
{
    Rectangle own = contentBounds();
    return own.isEmpty() ? Rectangle{} : toTarget.apply(own);
}

bool DisplayObject::hitsSubtree(Point local, bool exact, bool /*visibleOnly*/) const
{
    return hitsContent(local, exact);
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const
{
    Matrix toTarget = concatenatedMatrix();
    // Goes up to the root and then down into the target, which gives a meaningful result when both
    // objects share the same root.
    if (targetSpace)
        toTarget = targetSpace->concatenatedMatrix().inverted() * toTarget;
    return subtreeBounds(toTarget);
}

double DisplayObject::width() const { return subtreeBounds(_matrix).width; }

double DisplayObject::height() const { return subtreeBounds(_matrix).height; }

void DisplayObject::setWidth(double v)
{
    // Measures the subtree at its present rotation but at unit scale, so the old scale does not
    // enter the result. Unrotated content 50 wide set to 100 gets scale 2, or -2 if it was
    // mirrored, since copysign keeps the sign.
    double own = subtreeBounds(Matrix::rotation(_rotation / DEGREES)).width;
    if (own <= 0)
        return;
    setScaleX(std::copysign(v / own, _scaleX));
}

void DisplayObject::setHeight(double v)
{
    double own = subtreeBounds(Matrix::rotation(_rotation / DEGREES)).height;
    if (own <= 0)
        return;
    setScaleY(std::copysign(v / own, _scaleY));
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }

Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const
{
    // This box is aligned to the stage axes, so for a rotated object it also covers corners where
    // nothing is drawn.
    if (!shapeFlag)
        return getBounds(nullptr).contains(stageX, stageY);
    Matrix m = concatenatedMatrix();
    // An object scaled to zero has no inverse matrix and covers no area, so it cannot be hit.
    if (m.determinant() == 0)
        return false;
    return hitsSubtree(m.inverted().apply(Point{stageX, stageY}), true, false);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const
{
    return !getBounds(nullptr).intersected(other.getBounds(nullptr)).isEmpty();
}

double DisplayObject::mouseX() const
{
    Stage* s = stage();
    return s ? globalToLocal(s->pointer()).x : 0;
}

double DisplayObject::mouseY() const
{
    Stage* s = stage();
    return s ? globalToLocal(s->pointer()).y : 0;
}

void DisplayObject::setColorTransform(const ColorTransform& ct)
{
    if (ct == _color)
        return;
    _color = ct;
    invalidate();
}

void DisplayObject::setFilters(std::vector<GlowFilter> filters)
{
    if (filters == _filters)
        return;
    _filters = std::move(filters);
    invalidate();
}

void DisplayObject::setBlendMode(BlendMode mode)
{
    if (mode == _blend)
        return;
    _blend = mode;
    invalidate();
}

void DisplayObject::bubblePath(std::vector<RefPtr<EventDispatcher>>& path)
{
    // Runs from the nearest parent to the topmost ancestor; the object itself is not added here.
    for (DisplayObjectContainer* p = parent(); p; p = p->parent())
        path.emplace_back(p);
}

void DisplayObject::invalidate() const
{
    if (Stage* s = stage())
        s->invalidatePicture();
}

void DisplayObject::contentChanged()
{
    // The version grows even off the stage, where invalidate does nothing, so a cache still
    // notices the change later.
    ++_contentVersion;
    invalidate();
}

void DisplayObject::stageChanged(Stage* /*stage*/) {}

void DisplayObject::setStageRecursive(Stage* s)
{
    // The hook runs before the link is replaced, so an override can still reach the old stage to
    // undo what it registered there.
    if (stage() != s) {
        stageChanged(s);
        _stage = Weak<Stage>(s);
    }
    // Descends even when this object's own stage is unchanged. The loop walks the live child list,
    // so stageChanged overrides must not add or remove entries in a list being walked.
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(this))
        for (const auto& child : c->children())
            child->setStageRecursive(s);
}

} // namespace platform
