#pragma once
// The random source is handed in, so that a seed repeats a whole run.

#include <cstdint>

namespace platform {

class Random {
public:
    explicit Random(uint64_t seed = 1) : _state(seed) {}
    void reseed(uint64_t seed) { _state = seed; }

    /// Uniform in [0, 1).
    double next() { return double(nextBits() >> 11) * (1.0 / 9007199254740992.0); }
    /// splitmix64: small, fast and good enough for games.
    uint64_t nextBits()
    {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    uint64_t _state;
};

} // namespace platform
