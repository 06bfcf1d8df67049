#pragma once
// The one callback type of the engine. A callback is given as one of three things:
//   - a function, called as it is;
//   - a stored reference (FunctionReference), resolved through the registry when called;
//   - the name of a public method of the screen concerned, looked up on that screen when called.
// Whatever must go into a saved state is first turned into a stored reference with `store`:
// a function is registered under a key that its owner chooses, a name under the screen and the
// name. `call` passes the arguments on; completion callbacks of animations get the actor as
// their one argument.

#include "engine/utils/FunctionReference.h"
#include "platform/core/Value.h"

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace com::quorvane::utils {

class Callback {
public:
    using Function = FunctionReference::Function;

    Callback() = default;
    Callback(Function function);
    /// Any callable taking the arguments, returning a value or nothing.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Callback> && !std::is_same_v<std::decay_t<F>, Function> &&
             std::is_invocable_v<F&, std::span<const platform::Value>>) Callback(F f)
        : Callback(wrap(std::move(f)))
    {}
    Callback(platform::Ref<FunctionReference> reference) : _held(std::move(reference)) {}
    Callback(std::string methodName) : _held(std::move(methodName)) {}
    Callback(const char* methodName) : _held(std::string(methodName)) {}

    /// What a record holds for a callback: a stored reference, a method name, or nothing.
    /// Anything else is misuse.
    static Callback fromValue(const platform::Value& value);

    [[nodiscard]] bool empty() const noexcept { return std::holds_alternative<std::monostate>(_held); }
    explicit operator bool() const noexcept { return !empty(); }
    [[nodiscard]] bool isFunction() const noexcept { return std::holds_alternative<Function>(_held); }
    [[nodiscard]] bool isReference() const noexcept
    {
        return std::holds_alternative<platform::Ref<FunctionReference>>(_held);
    }
    [[nodiscard]] bool isMethodName() const noexcept { return std::holds_alternative<std::string>(_held); }
    /// The stored reference, or null when the callback is not one.
    [[nodiscard]] FunctionReference* reference() const noexcept;
    /// The method name, or the empty text when the callback is not one.
    [[nodiscard]] std::string_view methodName() const noexcept;

    /// The stored reference for this callback: a reference as it is, a function registered under
    /// `key`, a method name registered with `screen`; null for an empty callback.
    platform::RefPtr<FunctionReference> store(std::string_view key, const platform::Value& screen = {}) const;
    /// The saved form: the stored reference, or the method name, or null. A function has no saved
    /// form until it is stored.
    [[nodiscard]] platform::Value toValue() const;

    /// The live function; `screen` serves a method name. Empty for an empty callback.
    [[nodiscard]] Function resolve(const platform::Value& screen = {}) const;
    /// Calls it; an empty callback does nothing and gives undefined.
    platform::Value call(std::span<const platform::Value> args = {}, const platform::Value& screen = {}) const;

private:
    template <class F> static Function wrap(F f)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, std::span<const platform::Value>>>)
            return [f = std::move(f)](std::span<const platform::Value> args) mutable {
                f(args);
                return platform::Value();
            };
        else
            return Function(std::move(f));
    }

    std::variant<std::monostate, Function, platform::Ref<FunctionReference>, std::string> _held;
};

} // namespace com::quorvane::utils
