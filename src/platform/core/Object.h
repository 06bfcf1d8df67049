#pragma once
// The root of every reference-counted thing: dispatchers, display objects, services.

#include "platform/core/Ref.h"

#include <cstddef>
#include <string>

namespace platform {

class Class;

class Object {
public:
    Object() noexcept;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retainRef() const noexcept { ++_refs; }
    void releaseRef() const noexcept
    {
        if (--_refs == 0)
            delete this;
    }
    [[nodiscard]] WeakCell* weakCell() const;

    /// The run-time class: the one set by whoever made the object, else the C++ class's own.
    [[nodiscard]] const Class& objectClass() const;
    void setObjectClass(const Class& c) noexcept { _class = &c; }

    /// "object [Name]", the text form that keys and traces use for an instance.
    [[nodiscard]] virtual std::string toString() const;

    /// Objects alive right now, for the leak check at exit and in tests.
    [[nodiscard]] static std::size_t liveCount() noexcept;

protected:
    /// The class that this C++ type stands for; registered classes override it.
    [[nodiscard]] virtual const Class& cppClass() const;

private:
    mutable uint32_t _refs = 1;
    mutable WeakCell* _weak = nullptr;
    const Class* _class = nullptr;
};

template <class T> void Weak<T>::reset(T* p) noexcept
{
    if (!p)
        return;
    _cell = p->weakCell();
    ++_cell->count;
    _typed = p;
}

template <class T> void Weak<T>::drop() noexcept
{
    if (_cell && --_cell->count == 0)
        delete _cell;
    _cell = nullptr;
    _typed = nullptr;
}

} // namespace platform
