#pragma once
// Random numbers from the platform's seeded source, shuffles, angles and distances.

#include "platform/core/Value.h"

#include <utility>
#include <vector>

namespace platform {
class MovieClip;
}

namespace com::quorvane::utils {

class QVMath {
public:
    QVMath() = delete;

    /// A whole number from `from` to `to`, both included, for whole bounds.
    static double randomRange(double from, double to);
    /// In [from, to).
    static double randomRangeFloat(double from, double to);
    /// The elements in random order; `arr` is left empty.
    static platform::Array randomizeArray(platform::Array& arr);
    /// The elements in random order; the vector passed is left as it is.
    template <class T> static std::vector<T> randomizeVector(const std::vector<T>& vector)
    {
        std::vector<T> from = vector;
        std::vector<T> shuffled;
        shuffled.reserve(from.size());
        while (!from.empty()) {
            auto at = static_cast<std::ptrdiff_t>(randomRange(0, static_cast<double>(from.size()) - 1));
            shuffled.push_back(std::move(from[static_cast<std::size_t>(at)]));
            from.erase(from.begin() + at);
        }
        return shuffled;
    }
    static double getDistance(double objAx, double objAy, double objBx, double objBy);
    /// Degrees reduced by whole turns into [-180, 180]; NaN for an infinite or NaN value.
    static double degrees2rotation(double degrees);
    /// Degrees reduced by whole turns into [0, 360); NaN for an infinite or NaN value.
    static double rotation2degrees(double rotation);
    static double roundToNearest(double value, double roundTo);
    /// A frame number from 1 to the clip's number of frames.
    static unsigned randomFrame(const platform::MovieClip& mc);
    /// -1 or 1.
    static int randomNegPos();
};

} // namespace com::quorvane::utils
