#pragma once
// One pixel of the pixel canvas, in canvas pixels and frames.

#include "platform/geom/Point.h"

#include <cstdint>
#include <optional>

namespace com::quorvane::particles {

class Particle {
public:
    /// `dest`, for a pixel that assembles an object, is the place it travels to.
    Particle(double sx, double sy, double dx, double dy, unsigned life, uint32_t newcolor,
             std::optional<platform::Point> dest = std::nullopt)
        : _sx(sx), _sy(sy), _dx(dx), _dy(dy), _life(life), _newcolor(newcolor), _dest(dest)
    {}

    [[nodiscard]] double sx() const noexcept { return _sx; }
    [[nodiscard]] double sy() const noexcept { return _sy; }
    [[nodiscard]] double dx() const noexcept { return _dx; }
    [[nodiscard]] double dy() const noexcept { return _dy; }
    [[nodiscard]] unsigned life() const noexcept { return _life; }
    [[nodiscard]] uint32_t newcolor() const noexcept { return _newcolor; }
    void setSx(double v) noexcept { _sx = v; }
    void setSy(double v) noexcept { _sy = v; }
    void setDx(double v) noexcept { _dx = v; }
    void setDy(double v) noexcept { _dy = v; }
    void setLife(unsigned v) noexcept { _life = v; }
    void setNewcolor(uint32_t v) noexcept { _newcolor = v; }
    [[nodiscard]] const std::optional<platform::Point>& dest() const noexcept { return _dest; }
    /// Only meaningful with a destination.
    [[nodiscard]] double distanceFromDest() const;

private:
    double _sx, _sy, _dx, _dy;
    unsigned _life;
    uint32_t _newcolor;
    std::optional<platform::Point> _dest;
};

} // namespace com::quorvane::particles
