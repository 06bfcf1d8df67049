#pragma once
// What a screen's reordering pass takes: nothing, one wrapper, or the values of an array or a map.

#include "engine/utils/GraphicsDesignExtension.h"

#include <cstddef>
#include <map>
#include <vector>

namespace com::quorvane::display {

class ReorderList {
public:
    ReorderList(std::nullptr_t) {}
    ReorderList(utils::GraphicsDesignExtension* one) { add(one); }
    ReorderList(utils::GraphicsDesignExtension& one) { add(&one); }
    template <class T> ReorderList(const std::vector<platform::RefPtr<T>>& many)
    {
        for (const auto& w : many)
            add(w.get());
    }
    template <class K, class T, class C> ReorderList(const std::map<K, platform::RefPtr<T>, C>& many)
    {
        for (const auto& [k, w] : many)
            add(w.get());
    }
    [[nodiscard]] const std::vector<platform::Weak<utils::GraphicsDesignExtension>>& items() const noexcept
    {
        return _items;
    }

private:
    void add(utils::GraphicsDesignExtension* w) { _items.emplace_back(w); }
    std::vector<platform::Weak<utils::GraphicsDesignExtension>> _items;
};

} // namespace com::quorvane::display
