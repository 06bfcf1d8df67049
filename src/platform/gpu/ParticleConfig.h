#pragma once
// How a particle emitter behaves, as particle editors save it: an XML document with
// the root <particleEmitterConfig>, one element for each setting. Angles are in degrees,
// times in seconds, lengths in pixels; y grows downwards, so an angle of 270 points up.

#include "platform/display/Canvas.h"
#include "platform/geom/Point.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ParticleConfig {
    /// Gravity emitters throw particles out and pull them; radial ones swirl them about the source.
    enum class EmitterType : uint8_t { Gravity = 0, Radial = 1 };
    struct Color {
        double red = 1, green = 1, blue = 1, alpha = 1;
        bool operator==(const Color&) const = default;
    };

    EmitterType emitterType = EmitterType::Gravity;
    int maxParticles = 0;
    /// How long the emitter runs once started; not positive: without end.
    double duration = -1;
    Point sourcePosition;
    Point sourcePositionVariance;
    double lifespan = 0, lifespanVariance = 0;
    double angle = 0, angleVariance = 0;

    double speed = 0, speedVariance = 0;
    Point gravity;
    double radialAcceleration = 0, radialAccelerationVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    /// Radial emitters: the distance from the source shrinks from max to min over a life.
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;

    Color startColor, startColorVariance{0, 0, 0, 0}, finishColor, finishColorVariance{0, 0, 0, 0};
    double startSize = 0, startSizeVariance = 0, finishSize = 0, finishSizeVariance = 0;
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;

    /// The blend factors by their graphics-library numbers (1 one, 770 source alpha, ...).
    int blendSource = 770, blendDestination = 771;

    /// The texture's file name, and its picture file when embedded (inflated, ready to decode).
    std::string textureName;
    std::vector<uint8_t> textureData;

    /// How the particles mix with what lies beneath them.
    [[nodiscard]] BlendMode blendMode() const;
    /// Particles emitted per second: enough to keep `maxParticles` alive.
    [[nodiscard]] double emissionRate() const;

    /// Reads a configuration; throws std::runtime_error for a document that is not one.
    /// Element names are matched without regard to case; unknown ones are ignored.
    [[nodiscard]] static ParticleConfig parse(std::string_view xml);
};

} // namespace platform
