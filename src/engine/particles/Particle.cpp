/*
 * Measures from a particle's current position to its destination, or to that same position when it
 * has none.
 */
#include "engine/particles/Particle.h"

#include "engine/utils/QVMath.h"

namespace com::quorvane::particles {

double Particle::distanceFromDest() const
{
    platform::Point to = _dest.value_or(platform::Point{_sx, _sy});
    return utils::QVMath::getDistance(_sx, _sy, to.x, to.y);
}

} // namespace com::quorvane::particles
