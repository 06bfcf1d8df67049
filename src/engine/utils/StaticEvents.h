#pragma once
// The listener face of a static service: `Derived::addEventListener` and `removeEventListener`
// go to the dispatcher that `Derived::dispatcher()` gives. A service whose dispatcher is made on
// first use returns a reference; one that has none before its `init` returns a pointer, and
// listeners are then dropped (removals too) until there is one.

#include "platform/core/EventDispatcher.h"

#include <string_view>
#include <type_traits>

namespace com::quorvane::utils {

template <class Derived> class StaticEvents {
public:
    template <class O, class E>
    static void addEventListener(std::string_view type, O* owner, void (O::*handler)(E&), int priority = 0,
                                 platform::Hold hold = platform::Hold::Weak)
    {
        if (platform::EventDispatcher* d = target())
            d->addEventListener(type, owner, handler, priority, hold);
    }
    template <class O, class E> static void removeEventListener(std::string_view type, O* owner, void (O::*handler)(E&))
    {
        if (platform::EventDispatcher* d = target())
            d->removeEventListener(type, owner, handler);
    }

private:
    static platform::EventDispatcher* target()
    {
        if constexpr (std::is_pointer_v<decltype(Derived::dispatcher())>)
            return Derived::dispatcher();
        else
            return &Derived::dispatcher();
    }
};

} // namespace com::quorvane::utils
