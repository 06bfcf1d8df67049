/*
 * Keeps a list of the display objects that listen for "enterFrame" by observing listener changes
 * on dispatchers. Entries are weak, so being listed keeps no object alive, and dead ones are swept
 * out before the list is read or extended. install() must run before the first listener is added,
 * since earlier registrations are not looked up afterwards.
 */
#include "platform/display/FrameListeners.h"

#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayObject.h"

#include <algorithm>

namespace platform {

namespace {

class Registry final : public EventDispatcher::Observer {
public:
    void listenerAdded(EventDispatcher& d, std::string_view type) override
    {
        if (type != Event::ENTER_FRAME)
            return;
        auto* object = dynamic_cast<DisplayObject*>(&d);
        if (!object)
            return;
        prune();
        // A second listener on a listed object adds nothing, so the object keeps its first place
        // in the order.
        if (std::none_of(_objects.begin(), _objects.end(), [&](const auto& w) { return w.get() == object; }))
            _objects.emplace_back(object);
    }

    void listenerRemoved(EventDispatcher& d, std::string_view type, bool anyLeft) override
    {
        // With two listeners on one object, removing the first leaves anyLeft true and the entry
        // stays.
        if (type != Event::ENTER_FRAME || anyLeft)
            return;
        std::erase_if(_objects, [&](const auto& w) { return !w.alive() || w.get() == &d; });
    }

    std::vector<Ref<DisplayObject>> listening()
    {
        // The result holds strong references, so a listed object outlives the caller's loop even
        // if a handler drops it.
        prune();
        std::vector<Ref<DisplayObject>> out;
        out.reserve(_objects.size());
        for (const auto& w : _objects)
            if (DisplayObject* o = w.get(); o && o->hasEventListener(Event::ENTER_FRAME))
                out.emplace_back(*o);
        return out;
    }

    bool any()
    {
        prune();
        // Entries are dereferenced unchecked here, which relies on the prune just above.
        return std::any_of(_objects.begin(), _objects.end(),
                           [](const auto& w) { return w->hasEventListener(Event::ENTER_FRAME); });
    }

private:
    void prune()
    {
        std::erase_if(_objects, [](const auto& w) { return !w.alive(); });
    }

    std::vector<Weak<DisplayObject>> _objects;
};

Registry& registry()
{
    // Never destroyed: dispatchers that die at exit still report to it.
    static auto* r = new Registry;
    return *r;
}

} // namespace

void FrameListeners::install()
{
    static const bool installed = [] {
        EventDispatcher::setObserver(&registry());
        return true;
    }();
    (void)installed;
}

std::vector<Ref<DisplayObject>> FrameListeners::listening() { return registry().listening(); }

bool FrameListeners::any() { return registry().any(); }

} // namespace platform
