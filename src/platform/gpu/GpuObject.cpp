/*
 * Places an object in its parent's space and draws it, straight to the canvas or through a filter.
 * Setters that alter a value call `changed`, which climbs to the topmost parent and flags its
 * stage; without a stage nothing happens. Changes inside a filter are found by comparing versions
 * in `stale`, which `markDrawn` resets.
 */
#include "platform/gpu/GpuObject.h"

#include "platform/gpu/GpuContainer.h"
#include "platform/gpu/GpuStage.h"
#include "platform/render/CairoCanvas.h"

#include <array>
#include <cmath>

namespace platform {

namespace {

struct NumberProperty {
    std::string_view name;
    void (GpuObject::*set)(double);
};

constexpr std::array NUMBER_PROPERTIES{
    NumberProperty{"x", &GpuObject::setX},
    NumberProperty{"y", &GpuObject::setY},
    NumberProperty{"scaleX", &GpuObject::setScaleX},
    NumberProperty{"scaleY", &GpuObject::setScaleY},
    NumberProperty{"rotation", &GpuObject::setRotation},
    NumberProperty{"alpha", &GpuObject::setAlpha},
};

Ref<BitmapData> reused(RefPtr<BitmapData>& kept, int width, int height)
{
    // With the size unchanged the old pixels are still there, so the caller must clear or
    // overwrite them all.
    if (!kept || kept->width() != width || kept->height() != height)
        kept = make<BitmapData>(width, height, true, 0);
    return *kept;
}

} // namespace

void GpuObject::assign(double& field, double value)
{
    if (field != value) {
        field = value;
        changed();
    }
}

void GpuObject::setPosition(double x, double y)
{
    setX(x);
    setY(y);
}

void GpuObject::setPivot(Point p)
{
    if (!(p == _pivot)) {
        _pivot = p;
        changed();
    }
}

void GpuObject::setVisible(bool on)
{
    if (on != _visible) {
        _visible = on;
        changed();
    }
}

bool GpuObject::setProperty(std::string_view name, double value)
{
    if (name == "visible") {
        setVisible(value != 0);
        return true;
    }
    for (const auto& p : NUMBER_PROPERTIES) {
        if (p.name == name) {
            (this->*p.set)(value);
            return true;
        }
    }
    return false;
}

void GpuObject::setFilter(RefPtr<DisplacementMapFilter> filter)
{
    if (filter == _filter)
        return;
    _filter = std::move(filter);
    changed();
}

GpuStage* GpuObject::stage() const noexcept
{
    const GpuObject* top = this;
    while (GpuContainer* p = top->parent())
        top = p;
    return top->_stage.get();
}

void GpuObject::removeFromParent()
{
    // If the parent holds the last reference, this call destroys the object, so nothing may follow
    // it.
    if (GpuContainer* p = parent())
        p->removeChild(*this);
}

void GpuObject::changed()
{
    if (GpuStage* s = stage())
        s->markChanged();
}

Matrix GpuObject::transform() const
{
    // Read from right to left: the pivot goes to the origin, then come scale, turn and move. With
    // pivot (10, 10), scale 2 and position (100, 50), point (15, 10) lands at (110, 50).
    return Matrix::translation(_x, _y) * Matrix::rotation(_rotation) * Matrix::scaling(_scaleX, _scaleY) *
           Matrix::translation(-_pivot.x, -_pivot.y);
}

void GpuObject::draw(Canvas& canvas, const Matrix& toCanvas, double parentAlpha)
{
    double a = parentAlpha * _alpha;
    if (!_visible || a <= 0)
        return;
    Matrix m = toCanvas * transform();
    if (_filter)
        drawFiltered(canvas, m, a);
    else
        drawContent(canvas, m, a);
}

// A filter moves pixels about, which no canvas call does: the part of the object that the
// canvas shows is drawn into a picture of its own, with room for the largest move, and the
// filter displaces it from there.
void GpuObject::drawFiltered(Canvas& canvas, const Matrix& toCanvas, double alpha)
{
    // The canvas rectangle is taken back to the object's space, so that just the part in view is
    // drawn and displaced.
    Rectangle seen = toCanvas.inverted().apply(Rectangle{0, 0, double(canvas.width()), double(canvas.height())});
    Rectangle area = _filter->area(bounds()).intersected(seen);
    if (area.isEmpty())
        return;
    // Rounding outwards keeps partly covered pixels: x from 2.3 to 7.1 gives x0 = 2 and w = 6.
    int x0 = int(std::floor(area.x)), y0 = int(std::floor(area.y));
    int w = int(std::ceil(area.right())) - x0, h = int(std::ceil(area.bottom())) - y0;
    int reach = _filter->reach();

    Ref<BitmapData> content = reused(_unfiltered, w + 2 * reach, h + 2 * reach);
    {
        CairoCanvas c(*content);
        c.clear(0);
        // Object column x0 lands at content column `reach`, leaving a border for pixels that move
        // in. Alpha stays 1 here and is applied once to the finished picture, so overlapping
        // children do not show through each other.
        drawContent(c, Matrix::translation(reach - x0, reach - y0), 1);
    }
    Ref<BitmapData> out = reused(_filtered, w, h);
    _filter->apply(*content, {double(x0 - reach), double(y0 - reach)}, *out, {double(x0), double(y0)});
    DrawStyle style;
    style.alpha = alpha;
    canvas.drawBitmap(*out, toCanvas * Matrix::translation(x0, y0), style);
}

bool GpuObject::stale() const { return _filter && _filter->version() != _drawnFilterVersion; }

void GpuObject::markDrawn() { _drawnFilterVersion = _filter ? _filter->version() : 0; }

} // namespace platform
