/*
 * Keeps one listener list per event type, sorted when a listener is added, so that a dispatch only
 * has to walk it. Adding and removing both work through a key made of the owner's address and its
 * handler or tag. A dispatch fixes its route first, then notifies the target and each object on
 * the route in turn, sharing stop and prevent flags through the event. One observer, common to all
 * dispatchers, hears of additions and removals.
 */
#include "platform/core/EventDispatcher.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {
// Not owned here; null means that nobody is told.
EventDispatcher::Observer* s_observer = nullptr;
}

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::setObserver(Observer* o) noexcept { s_observer = o; }

void EventDispatcher::addListener(std::string_view type, const ListenerKey& key, Object* owner,
                                  std::function<void(Event&)> call, int priority, Hold hold)
{
    auto it = _listeners.find(type);
    if (it == _listeners.end())
        it = _listeners.emplace(std::string(type), List{}).first;
    List& list = it->second;
    // Must come before the duplicate check: keys compare raw addresses, so a new owner at a dead
    // one's address could match the stale entry and never be added.
    std::erase_if(list, [](const auto& l) { return !l->ownerless && !l->owner.alive(); });
    for (const auto& l : list)
        if (l->key == key)
            return;
    auto l = std::make_shared<Listener>();
    l->key = key;
    l->call = std::move(call);
    l->owner = Weak<Object>(owner);
    // Recorded separately because an empty weak reference alone would look like an owner that has
    // died.
    l->ownerless = owner == nullptr;
    if (hold == Hold::Strong && owner)
        l->strongOwner = RefPtr<Object>(owner);
    l->priority = priority;
    // Equal priorities are passed over, which keeps registration order: with 5, 0, 0 in the list,
    // a new 3 goes to index 1 and a new 0 to the end.
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o->priority < priority; });
    list.insert(at, std::move(l));
    if (s_observer)
        s_observer->listenerAdded(*this, type);
}

void EventDispatcher::removeListener(std::string_view type, const ListenerKey& key)
{
    auto it = _listeners.find(type);
    if (it == _listeners.end())
        return;
    auto& list = it->second;
    auto before = list.size();
    // A dispatch under way still calls it: it works on a copy of the list.
    std::erase_if(list, [&](const auto& l) { return l->key == key; });
    if (list.size() != before && s_observer)
        s_observer->listenerRemoved(*this, type, !list.empty());
    if (list.empty())
        _listeners.erase(it);
}

bool EventDispatcher::findListener(std::string_view type, const ListenerKey& key) const
{
    auto it = _listeners.find(type);
    if (it == _listeners.end())
        return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const auto& l) { return l->key == key; });
}

EventDispatcher::ListenerKey EventDispatcher::keyOf(const Object* owner, int tag) noexcept
{
    ListenerKey key;
    key.owner = owner;
    // The key's `kind` stays null, so a tagged function never matches a member function of the
    // same owner.
    std::memcpy(key.handler.data(), &tag, sizeof tag);
    return key;
}

void EventDispatcher::addEventListener(std::string_view type, Object* owner, std::function<void(Event&)> fn, int tag,
                                       int priority, Hold hold)
{
    addListener(type, keyOf(owner, tag), owner, std::move(fn), priority, hold);
}

void EventDispatcher::removeEventListener(std::string_view type, Object* owner, int tag)
{
    removeListener(type, keyOf(owner, tag));
}

void EventDispatcher::removeListenersOf(const Object* owner)
{
    for (auto it = _listeners.begin(); it != _listeners.end();) {
        auto before = it->second.size();
        std::erase_if(it->second, [&](const auto& l) { return l->key.owner == owner; });
        if (it->second.size() != before && s_observer)
            s_observer->listenerRemoved(*this, it->first, !it->second.empty());
        it = it->second.empty() ? _listeners.erase(it) : std::next(it);
    }
}

bool EventDispatcher::hasEventListener(std::string_view type) const
{
    auto it = _listeners.find(type);
    if (it == _listeners.end())
        return false;
    // Entries of dead owners can linger until the next add for this type, so a list that isn't
    // empty proves nothing by itself.
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const auto& l) { return l->ownerless || l->owner.alive(); });
}

bool EventDispatcher::dispatchEvent(Event& given)
{
    std::unique_ptr<Event> copy;
    Event* e = &given;
    // For a resent event, flags set by listeners land on the copy; the caller learns of a
    // prevented default through the return value.
    if (given._dispatched) {
        copy = given.clone();
        e = copy.get();
    }
    e->_dispatched = true;
    Ref<EventDispatcher> pin(*this);
    e->_target = RefPtr<EventDispatcher>(this);

    // Collected before any listener runs, so a listener that changes the parents does not alter
    // this event's route.
    std::vector<RefPtr<EventDispatcher>> path;
    if (e->bubbles())
        bubblePath(path);

    e->_phase = EventPhase::AtTarget;
    e->_currentTarget = RefPtr<EventDispatcher>(this);
    notify(*e);
    for (auto& next : path) {
        // Checked between objects only: after `stopPropagation` the current object's remaining
        // listeners still run.
        if (e->_stopped)
            break;
        e->_phase = EventPhase::Bubbling;
        e->_currentTarget = next;
        next->notify(*e);
    }
    e->_currentTarget = nullptr;
    return !e->_prevented;
}

void EventDispatcher::bubblePath(std::vector<RefPtr<EventDispatcher>>& /*path*/) {}

void EventDispatcher::notify(Event& e)
{
    auto it = _listeners.find(e.type());
    if (it == _listeners.end())
        return;
    List snapshot = it->second;
    std::vector<RefPtr<Object>> owners;
    owners.reserve(snapshot.size());
    // Pinning all owners up front keeps an earlier listener from destroying the owner of a later
    // one midway.
    for (const auto& l : snapshot)
        owners.push_back(l->ownerless ? RefPtr<Object>() : l->owner.strong());
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        if (e._stoppedNow)
            break;
        if (!snapshot[i]->ownerless && !owners[i])
            continue; // its owner has died
        snapshot[i]->call(e);
    }
}

void EventDispatcher::throwWrongEvent(const Event& e, const std::type_info& wanted)
{
    throw std::logic_error("listener for '" + e.type() + "' expects " + wanted.name() + " but got " + e.toString());
}

} // namespace platform
