/*
 * Counts live objects and gives each one a weak cell on first demand, which the destructor clears
 * so that weak references read as empty.
 */
#include "platform/core/Object.h"

#include "platform/core/Class.h"

#include <atomic>
#include <typeinfo>

namespace platform {

namespace {
std::atomic<std::size_t> s_live{0};
}

Object::Object() noexcept { ++s_live; }

Object::~Object()
{
    --s_live;
    if (_weak) {
        _weak->object = nullptr;
        if (--_weak->count == 0)
            delete _weak;
    }
}

WeakCell* Object::weakCell() const
{
    // The count starts at 1 for the object's own share, which the destructor gives up.
    if (!_weak)
        _weak = new WeakCell{const_cast<Object*>(this), 1};
    return _weak;
}

const Class& Object::objectClass() const { return _class ? *_class : cppClass(); }

const Class& Object::cppClass() const { return objectClassInfo(); }

std::string Object::toString() const { return "object [" + objectClass().simpleName() + "]"; }

std::size_t Object::liveCount() noexcept { return s_live.load(); }

} // namespace platform
