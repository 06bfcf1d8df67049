#pragma once
// Listeners are (owner, member function) pairs: adding one twice adds nothing and the same
// pair removes it. A dispatch calls the listeners present when it starts, by priority and
// then by registration, and pins the target and every owner until it returns.

#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace platform {

/// Whether a listener keeps its owner alive. Most are weak: the owner's death removes them.
enum class Hold : uint8_t { Weak, Strong };

class EventDispatcher : public Object {
public:
    /// The identity of a listener: its owner and which of the owner's handlers it is.
    struct ListenerKey {
        const void* owner = nullptr;
        const std::type_info* kind = nullptr;
        std::array<unsigned char, 16> handler{};
        bool operator==(const ListenerKey& o) const noexcept
        {
            return owner == o.owner && (kind == o.kind || (kind && o.kind && *kind == *o.kind)) && handler == o.handler;
        }
    };

    EventDispatcher();
    ~EventDispatcher() override;

    template <class O, class E>
    void addEventListener(std::string_view type, O* owner, void (O::*handler)(E&), int priority = 0,
                          Hold hold = Hold::Weak)
    {
        addListener(type, keyOf(owner, handler), owner, wrap(owner, handler), priority, hold);
    }
    template <class O, class E> void removeEventListener(std::string_view type, O* owner, void (O::*handler)(E&))
    {
        removeListener(type, keyOf(owner, handler));
    }
    template <class O, class E>
    [[nodiscard]] bool hasEventListener(std::string_view type, O* owner, void (O::*handler)(E&)) const
    {
        return findListener(type, keyOf(owner, handler));
    }

    /// A listener that is a function; `tag` tells the owner's functions apart for removal.
    void addEventListener(std::string_view type, Object* owner, std::function<void(Event&)> fn, int tag = 0,
                          int priority = 0, Hold hold = Hold::Weak);
    void removeEventListener(std::string_view type, Object* owner, int tag = 0);
    /// Drops every listener that the owner registered here.
    void removeListenersOf(const Object* owner);

    [[nodiscard]] bool hasEventListener(std::string_view type) const;

    /// Sends the event to this object's listeners (and, for display objects, along its parents).
    /// Returns false when a listener prevented its default action.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

    /// Listeners added or removed across all dispatchers, for the frame broadcaster.
    struct Observer {
        virtual ~Observer() = default;
        virtual void listenerAdded(EventDispatcher& d, std::string_view type) = 0;
        virtual void listenerRemoved(EventDispatcher& d, std::string_view type, bool anyLeft) = 0;
    };
    static void setObserver(Observer* o) noexcept;

protected:
    /// The chain of objects that a bubbling event visits after the target; empty for plain dispatchers.
    virtual void bubblePath(std::vector<RefPtr<EventDispatcher>>& path);
    /// Calls this object's listeners for the event in its current phase.
    void notify(Event& event);

private:
    struct Listener {
        ListenerKey key;
        std::function<void(Event&)> call;
        Weak<Object> owner;
        RefPtr<Object> strongOwner;
        int priority = 0;
        bool ownerless = false;
    };
    using List = std::vector<std::shared_ptr<Listener>>;

    void addListener(std::string_view type, const ListenerKey& key, Object* owner, std::function<void(Event&)> call,
                     int priority, Hold hold);
    void removeListener(std::string_view type, const ListenerKey& key);
    [[nodiscard]] bool findListener(std::string_view type, const ListenerKey& key) const;
    /// A function listener has no member pointer to tell it apart: its tag stands in.
    static ListenerKey keyOf(const Object* owner, int tag) noexcept;

    template <class O, class E> static ListenerKey keyOf(O* owner, void (O::*handler)(E&))
    {
        static_assert(sizeof(handler) <= 16, "member pointer too large");
        ListenerKey k;
        k.owner = static_cast<const void*>(owner);
        k.kind = &typeid(handler);
        std::memcpy(k.handler.data(), &handler, sizeof(handler));
        return k;
    }
    template <class O, class E> static std::function<void(Event&)> wrap(O* owner, void (O::*handler)(E&))
    {
        return [owner, handler](Event& e) {
            if constexpr (std::is_same_v<E, Event>) {
                (owner->*handler)(e);
            } else {
                auto* typed = dynamic_cast<E*>(&e);
                if (!typed)
                    throwWrongEvent(e, typeid(E));
                (owner->*handler)(*typed);
            }
        };
    }
    [[noreturn]] static void throwWrongEvent(const Event& e, const std::type_info& wanted);

    std::map<std::string, List, std::less<>> _listeners;
};

} // namespace platform
