#pragma once
// Whether an animation locks the engine's input when it starts and unlocks it when it ends.

namespace com::quorvane::display {

struct LockSettings {
    bool disable = true;
    bool enable = true;
    bool operator==(const LockSettings&) const = default;
};

} // namespace com::quorvane::display
