#pragma once

#include "platform/gpu/ParticleConfig.h"

namespace platform {

/// One particle, in its system's space. Rates are per second; angles in radians.
struct Particle {
    double x = 0, y = 0;
    /// Where the emitter stood at its birth: the centre of the radial and tangential pulls.
    double startX = 0, startY = 0;
    double velocityX = 0, velocityY = 0;
    double radialAcceleration = 0, tangentialAcceleration = 0;
    /// Radial emitters: distance from and direction seen from the emitter.
    double radius = 0, radiusDelta = 0;
    double direction = 0, directionDelta = 0;
    ParticleConfig::Color color, colorDelta;
    double size = 0, sizeDelta = 0;
    double rotation = 0, rotationDelta = 0;
    double age = 0, lifespan = 0;
};

} // namespace platform
