#pragma once
// The layer's one clock. It holds what it moves weakly: an animation ends with its owner.

#include "platform/core/Object.h"
#include "platform/gpu/Animatable.h"

#include <concepts>
#include <cstddef>
#include <vector>

namespace platform {

class AnimationClock {
public:
    /// Adds an object; adding it twice adds nothing.
    template <class T>
    requires std::derived_from<T, Object> && std::derived_from<T, Animatable>
    void add(T& item) { addEntry(static_cast<Object&>(item), static_cast<Animatable&>(item)); }
    void remove(const Animatable& item);
    [[nodiscard]] bool contains(const Animatable& item) const;
    [[nodiscard]] std::size_t size() const;

    /// Moves every object on by `seconds`, in the order they were added.
    void advanceTime(double seconds);
    [[nodiscard]] bool animating() const;
    /// Seconds advanced since the clock was made.
    [[nodiscard]] double elapsed() const noexcept { return _elapsed; }

private:
    struct Entry {
        Weak<Object> owner;
        Animatable* item;
    };
    void addEntry(Object& owner, Animatable& item);

    std::vector<Entry> _entries;
    double _elapsed = 0;
};

} // namespace platform
