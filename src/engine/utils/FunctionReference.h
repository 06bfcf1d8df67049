#pragma once
// A callback that can be saved: only its key is stored, and the code that made it registers
// the same key again in a later run, so that resolving it finds the live function of this run.

#include "platform/core/Class.h"
#include "platform/core/Value.h"
#include "platform/io/Externalisable.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace com::quorvane::utils {

class FunctionReference : public platform::Externalisable {
    PLATFORM_CLASS()
public:
    using Function = std::function<platform::Value(std::span<const platform::Value> args)>;

    explicit FunctionReference(std::string key = {}) : _key(std::move(key)) {}

    /// The parts' text forms joined by "|"; traces a collision when the key is registered already.
    static std::string createKey(std::initializer_list<platform::Value> parts);
    static std::string createKey(std::span<const platform::Value> parts);

    /// Registers `func` under a text key. Any other key, or no function, is misuse.
    static platform::Ref<FunctionReference> createFunctionReference(const platform::Value& key, Function func);
    /// Registers the public method `methodName` of an object, or the static one of a class, under
    /// the key made of the owner and the name. A text key is misuse here.
    static platform::Ref<FunctionReference> createFunctionReference(const platform::Value& key,
                                                                    std::string_view methodName);

    /// The live function for a stored reference; an empty function for a missing value or "".
    static Function reconstructFunctionReference(const platform::Value& ref);

    /// The public method of that name on an object, or the static one on a class, bound to its
    /// owner; throws when there is none. The engine's one by-name lookup.
    static Function publicMethod(const platform::Value& owner, std::string_view name);

    /// Makes stored references decodable; the registry itself is made by the first registration.
    static void registerAlias();

    void writeExternal(platform::AmfWriter& out) const override;
    void readExternal(platform::AmfReader& in) override;

    /// The key.
    [[nodiscard]] const std::string& func() const noexcept { return _key; }

private:
    std::string _key;
};

} // namespace com::quorvane::utils
