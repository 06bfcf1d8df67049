#pragma once
// What a sound is asked for by: the name of a loaded sound, or an embedded sound class.

#include "platform/core/Class.h"

#include <string>
#include <string_view>
#include <variant>

namespace com::quorvane::utils {

class SoundKey {
public:
    SoundKey(std::string name) : _key(std::move(name)) {}
    SoundKey(const char* name) : _key(std::string(name)) {}
    SoundKey(std::string_view name) : _key(std::string(name)) {}
    SoundKey(const platform::Class& soundClass) : _key(&soundClass) {}

    /// Null for a name.
    [[nodiscard]] const platform::Class* soundClass() const
    {
        const auto* c = std::get_if<const platform::Class*>(&_key);
        return c ? *c : nullptr;
    }
    /// Empty for a class.
    [[nodiscard]] std::string_view name() const
    {
        const auto* n = std::get_if<std::string>(&_key);
        return n ? std::string_view(*n) : std::string_view();
    }
    /// The name itself, or the class as "[class Name]".
    [[nodiscard]] std::string toText() const
    {
        const platform::Class* c = soundClass();
        return c ? c->textForm() : std::string(name());
    }

    bool operator==(const SoundKey& o) const = default;
    bool operator<(const SoundKey& o) const { return _key < o._key; }

private:
    std::variant<std::string, const platform::Class*> _key;
};

} // namespace com::quorvane::utils
