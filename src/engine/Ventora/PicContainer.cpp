/*
 * Wraps one display object as its child and splits reading from moving: the plain getters ask the
 * picture, the setters and the real getters work on the holder.
 */
#include "engine/Ventora/PicContainer.h"

namespace com::quorvane::Ventora {

PLATFORM_DEFINE_CLASS(PicContainer, "com.quorvane.Ventora::PicContainer", utils::GraphicsDesignExtension::staticClass())

PicContainer::PicContainer(platform::DisplayObject& raw) : GraphicsDesignExtension(nullptr), _raw(raw)
{
    addChild(raw);
}

double PicContainer::x() const { return _raw->x(); }
double PicContainer::y() const { return _raw->y(); }
double PicContainer::width() const { return _raw->width(); }
double PicContainer::height() const { return _raw->height(); }
// Setting and reading do not mirror each other: with the picture at 10, setX(50) leaves x() at 10
// and makes realX() 50.
void PicContainer::setX(double v) { platform::DisplayObject::setX(v); }
void PicContainer::setY(double v) { platform::DisplayObject::setY(v); }
double PicContainer::realX() const { return platform::DisplayObject::x(); }
double PicContainer::realY() const { return platform::DisplayObject::y(); }

} // namespace com::quorvane::Ventora
