#include "engine/utils/QVMath.h"

#include "engine/utils/Utils.h"
#include "platform/display/MovieClip.h"
#include "platform/runtime/Platform.h"

#include <cmath>
#include <limits>

namespace com::quorvane::utils {

namespace {

double random() { return platform::Platform::current().random().next(); }

} // namespace

double QVMath::randomRange(double from, double to) { return std::floor(random() * (to - from + 1)) + from; }

double QVMath::randomRangeFloat(double from, double to) { return random() * (to - from) + from; }

platform::Array QVMath::randomizeArray(platform::Array& arr)
{
    platform::Array shuffled;
    shuffled.reserve(arr.size());
    while (!arr.empty()) {
        auto at = static_cast<std::ptrdiff_t>(randomRange(0, static_cast<double>(arr.size()) - 1));
        shuffled.push_back(std::move(arr[static_cast<std::size_t>(at)]));
        arr.erase(arr.begin() + at);
    }
    return shuffled;
}

double QVMath::getDistance(double objAx, double objAy, double objBx, double objBy)
{
    double dx = objBx - objAx, dy = objBy - objAy;
    return std::sqrt(dx * dx + dy * dy);
}

// Whole turns are taken off at once rather than one by one, so that a huge value ends and an
// infinite one gives NaN; the side of the range boundary that a value lands on is kept.
double QVMath::degrees2rotation(double degrees)
{
    if (!std::isfinite(degrees))
        return std::numeric_limits<double>::quiet_NaN();
    if (degrees >= -180 && degrees <= 180)
        return degrees;
    double reduced = std::fmod(degrees, 360.0);
    if (degrees > 180) { // coming down: lands in (-180, 180]
        while (reduced > 180)
            reduced -= 360;
        while (reduced <= -180)
            reduced += 360;
    } else { // coming up: lands in [-180, 180)
        while (reduced < -180)
            reduced += 360;
        while (reduced >= 180)
            reduced -= 360;
    }
    return reduced + 0.0;
}

double QVMath::rotation2degrees(double rotation)
{
    if (!std::isfinite(rotation))
        return std::numeric_limits<double>::quiet_NaN();
    double reduced = std::fmod(rotation, 360.0);
    if (reduced < 0)
        reduced += 360;
    return reduced >= 360 ? 0.0 : reduced + 0.0;
}

double QVMath::roundToNearest(double value, double roundTo) { return Utils::roundToNearest(value, roundTo); }

unsigned QVMath::randomFrame(const platform::MovieClip& mc)
{
    return static_cast<unsigned>(randomRange(1, mc.totalFrames()));
}

int QVMath::randomNegPos() { return random() < 0.5 ? -1 : 1; }

} // namespace com::quorvane::utils
