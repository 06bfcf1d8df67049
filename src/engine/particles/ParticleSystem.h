#pragma once
// The pixels of the pixel canvas, moved and drawn once a frame. Sends "complete" on every
// frame on which it has none.

#include "engine/particles/Particle.h"
#include "platform/core/EventDispatcher.h"

#include <vector>

namespace platform {
class BitmapData;
}

namespace com::quorvane::particles {

class ParticleSystem : public platform::EventDispatcher {
public:
    explicit ParticleSystem(double _gravity = 0, double _friction = 1);

    /// A building pixel starts scattered around (sx, sy) and flies there; dx and dy are then unused.
    void addParticle(double sx, double sy, double dx, double dy, unsigned life, uint32_t newcolor, bool build);
    void drawParticles(platform::BitmapData& canvas);
    void destroy();

    [[nodiscard]] const std::vector<Particle>& particles() const noexcept { return _particles; }

    double gravity = 0;
    double friction = 1;

private:
    std::vector<Particle> _particles;
};

} // namespace com::quorvane::particles
