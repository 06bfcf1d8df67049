/*
 * Keeps a list of animated objects, each with a weak link to its owner, and passes time on to
 * those still alive. Dead entries are ignored by the queries and swept out on the next advance.
 */
#include "platform/gpu/AnimationClock.h"

#include <algorithm>

namespace platform {

void AnimationClock::addEntry(Object& owner, Animatable& item)
{
    // A dead entry at the same address does not count, so a new object that reuses the memory is
    // still added.
    if (!contains(item))
        _entries.push_back({Weak<Object>(owner), &item});
}

void AnimationClock::remove(const Animatable& item)
{
    std::erase_if(_entries, [&](const Entry& e) { return e.item == &item; });
}

bool AnimationClock::contains(const Animatable& item) const
{
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.item == &item && e.owner.alive(); });
}

std::size_t AnimationClock::size() const
{
    return std::size_t(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.owner.alive(); }));
}

void AnimationClock::advanceTime(double seconds)
{
    _elapsed += seconds;
    // Sweeping first means the copy below takes strong references to living owners, which then
    // last through the loop.
    std::erase_if(_entries, [](const Entry& e) { return !e.owner.alive(); });
    // An advance may add or remove others: walk a copy, and skip what left meanwhile.
    std::vector<std::pair<RefPtr<Object>, Animatable*>> now;
    for (const Entry& e : _entries)
        now.emplace_back(e.owner.strong(), e.item);
    for (auto& [owner, item] : now)
        if (contains(*item))
            item->advanceTime(seconds);
}

bool AnimationClock::animating() const
{
    return std::any_of(_entries.begin(), _entries.end(),
                       [](const Entry& e) { return e.owner.alive() && e.item->animating(); });
}

} // namespace platform
