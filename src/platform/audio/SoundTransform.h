#pragma once
// How loud a channel plays and where it sits between the speakers.

#include <algorithm>

namespace platform {

struct SoundTransform {
    /// 1 plays the samples as they are; above 1 amplifies.
    double volume = 1;
    /// -1 only the left speaker, 0 both at full, 1 only the right; the far side fades linearly.
    double pan = 0;

    /// The transform as the mixer applies it: no negative volume, pan within -1..1.
    [[nodiscard]] SoundTransform clamped() const { return {std::max(0.0, volume), std::clamp(pan, -1.0, 1.0)}; }
    bool operator==(const SoundTransform&) const = default;
};

} // namespace platform
