/*
 * Holds the live particles and advances them by one step per drawParticles call: wipe the old
 * pixel, age, move, draw, then slow down. Free particles fall under gravity, while those with a
 * destination fly straight to it and wait there until their life runs out. A call that finds no
 * particles sends COMPLETE instead.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/utils/QVMath.h"
#include "platform/display/BitmapData.h"

#include <cmath>
#include <string>
#include <vector>

namespace com::quorvane::particles {

namespace {
// A building pixel covers this share of its way each frame.
constexpr double APPROACH = 0.06;
// Closer than this, it snaps onto its place.
constexpr double ARRIVAL = 5;
constexpr double SCATTER = 75;
} // namespace

ParticleSystem::ParticleSystem(double _gravity, double _friction) : gravity(_gravity), friction(_friction) {}

void ParticleSystem::addParticle(double sx, double sy, double dx, double dy, unsigned life, uint32_t newcolor,
                                 bool build)
{
    if (!build) {
        _particles.emplace_back(sx, sy, dx, dy, life, newcolor);
        return;
    }
    // The given point becomes the destination and the start is moved up to 75 pixels away on each
    // axis.
    platform::Point dest{sx, sy};
    double startX = sx + utils::QVMath::randomRange(-SCATTER, SCATTER);
    double startY = sy + utils::QVMath::randomRange(-SCATTER, SCATTER);
    double angle = std::atan2(dest.y - startY, dest.x - startX);
    // With friction 1 and 100 pixels to go this is 6 a frame: after 16 frames 4 pixels remain,
    // less than ARRIVAL, and the particle snaps into place. Friction below 1 makes the way longer
    // in frames.
    double speed = utils::QVMath::getDistance(startX, startY, dest.x, dest.y) * APPROACH;
    _particles.emplace_back(startX, startY, std::cos(angle) * speed, std::sin(angle) * speed, life, newcolor, dest);
}

void ParticleSystem::drawParticles(platform::BitmapData& canvas)
{
    if (_particles.empty()) {
        dispatchEvent(platform::Event(std::string(platform::Event::COMPLETE)));
        return;
    }
    // Walked from the end; the dead are dropped in one pass afterwards, keeping the order.
    for (std::size_t i = _particles.size(); i-- > 0;) {
        Particle& p = _particles[i];
        // Wiped before the life test, so a dying particle leaves no pixel behind.
        canvas.setPixel32(static_cast<int>(p.sx()), static_cast<int>(p.sy()), 0);
        // A life of 3 is drawn twice and wiped on the third frame. Testing for 1 or less also
        // keeps an unsigned 0 from wrapping round.
        if (p.life() <= 1) {
            p.setLife(0);
            continue;
        }
        p.setLife(p.life() - 1);
        p.setSx(p.sx() + p.dx());
        p.setSy(p.sy() + p.dy());
        if (!p.dest()) {
            p.setDy(p.dy() + gravity);
        } else if (p.distanceFromDest() < ARRIVAL) {
            // Zero speed keeps a landed particle still; it is redrawn in place each frame until
            // its life ends.
            p.setDx(0);
            p.setDy(0);
            p.setSx(p.dest()->x);
            p.setSy(p.dest()->y);
        }
        canvas.setPixel32(static_cast<int>(p.sx()), static_cast<int>(p.sy()), p.newcolor());
        p.setDx(p.dx() * friction);
        p.setDy(p.dy() * friction);
    }
    std::erase_if(_particles, [](const Particle& p) { return p.life() == 0; });
}

void ParticleSystem::destroy()
{
    _particles.clear();
    // clear alone keeps the capacity; this asks the vector to give the memory back.
    _particles.shrink_to_fit();
}

} // namespace com::quorvane::particles
