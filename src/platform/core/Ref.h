#pragma once
// Intrusive reference counting. An object starts with one reference that `make`
// adopts, so a constructor may hand out weak (and even strong) references to itself.

#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

class Object;

/// The shared cell behind weak references: it outlives the object and is cleared when
/// the object dies.
struct WeakCell {
    Object* object = nullptr;
    uint32_t count = 0;
};

/// A strong reference that may be empty.
template <class T> class RefPtr {
public:
    RefPtr() noexcept = default;
    RefPtr(std::nullptr_t) noexcept {}
    RefPtr(T* p) noexcept : _p(p) { retain(); }
    RefPtr(T& p) noexcept : _p(&p) { retain(); }
    RefPtr(const RefPtr& o) noexcept : _p(o._p) { retain(); }
    RefPtr(RefPtr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& o) noexcept : _p(o.get()) { retain(); }
    template <class U> RefPtr(RefPtr<U>&& o) noexcept : _p(o.leak()) {}
    ~RefPtr() { release(); }

    RefPtr& operator=(RefPtr o) noexcept
    {
        std::swap(_p, o._p);
        return *this;
    }

    [[nodiscard]] T* get() const noexcept { return _p; }
    T* operator->() const noexcept { return _p; }
    T& operator*() const noexcept { return *_p; }
    explicit operator bool() const noexcept { return _p != nullptr; }
    bool operator==(const RefPtr& o) const noexcept { return _p == o._p; }
    bool operator==(const T* o) const noexcept { return _p == o; }

    /// Gives up ownership without releasing; used by adoption and moves between types.
    [[nodiscard]] T* leak() noexcept { return std::exchange(_p, nullptr); }

    static RefPtr adopt(T* p) noexcept
    {
        RefPtr r;
        r._p = p;
        return r;
    }

private:
    void retain() const noexcept
    {
        if (_p)
            _p->retainRef();
    }
    void release() noexcept
    {
        if (_p)
            std::exchange(_p, nullptr)->releaseRef();
    }
    T* _p = nullptr;
};

/// A strong reference that is never empty.
template <class T> class Ref {
public:
    Ref(T& p) noexcept : _p(&p) { _p->retainRef(); }
    Ref(const Ref& o) noexcept : _p(o._p) { _p->retainRef(); }
    template <class U> Ref(const Ref<U>& o) noexcept : _p(&o.get()) { _p->retainRef(); }
    ~Ref() { _p->releaseRef(); }
    Ref& operator=(const Ref& o) noexcept
    {
        if (this == &o)
            return *this;
        o._p->retainRef();
        _p->releaseRef();
        _p = o._p;
        return *this;
    }

    [[nodiscard]] T& get() const noexcept { return *_p; }
    T* operator->() const noexcept { return _p; }
    T& operator*() const noexcept { return *_p; }
    operator T&() const noexcept { return *_p; }
    operator RefPtr<T>() const noexcept { return RefPtr<T>(_p); }
    template <class U> operator RefPtr<U>() const noexcept { return RefPtr<U>(_p); }
    bool operator==(const Ref& o) const noexcept { return _p == o._p; }

    static Ref adopt(T* p) noexcept { return Ref(p, Adopt{}); }

private:
    struct Adopt {};
    Ref(T* p, Adopt) noexcept : _p(p) {}
    T* _p;
};

/// A reference that does not keep its object alive and reads as empty once it is gone.
template <class T> class Weak {
public:
    Weak() noexcept = default;
    Weak(T* p) noexcept { reset(p); }
    Weak(T& p) noexcept { reset(&p); }
    Weak(const RefPtr<T>& p) noexcept { reset(p.get()); }
    Weak(const Ref<T>& p) noexcept { reset(&p.get()); }
    Weak(const Weak& o) noexcept : _cell(o._cell), _typed(o._typed)
    {
        if (_cell)
            ++_cell->count;
    }
    Weak(Weak&& o) noexcept : _cell(std::exchange(o._cell, nullptr)), _typed(std::exchange(o._typed, nullptr)) {}
    Weak& operator=(const Weak& o) noexcept
    {
        if (this != &o) {
            Weak copy(o);
            *this = std::move(copy);
        }
        return *this;
    }
    Weak& operator=(Weak&& o) noexcept
    {
        if (this != &o) {
            drop();
            _cell = std::exchange(o._cell, nullptr);
            _typed = std::exchange(o._typed, nullptr);
        }
        return *this;
    }
    ~Weak() { drop(); }

    /// The object, or null once it has died.
    [[nodiscard]] T* get() const noexcept { return (_cell && _cell->object) ? _typed : nullptr; }
    [[nodiscard]] RefPtr<T> strong() const noexcept { return RefPtr<T>(get()); }
    [[nodiscard]] bool alive() const noexcept { return get() != nullptr; }
    T* operator->() const noexcept { return get(); }
    bool operator==(const Weak& o) const noexcept { return get() == o.get(); }

private:
    void reset(T* p) noexcept;
    void drop() noexcept;
    WeakCell* _cell = nullptr;
    T* _typed = nullptr;
};

/// Makes an object and adopts its first reference.
template <class T, class... Args> [[nodiscard]] Ref<T> make(Args&&... args)
{
    return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

} // namespace platform
