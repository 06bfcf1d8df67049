/*
 * Holds a callback in one of its forms and turns it into a stored reference, a saved value or a
 * live function. Each conversion tests which form is held; call goes through resolve and then runs
 * the result. A plain function has to pass through store before toValue accepts it.
 */
#include "engine/utils/Callback.h"

#include <stdexcept>

namespace com::quorvane::utils {

Callback::Callback(Function function)
{
    // An empty function leaves the callback empty, so that empty() and isFunction() tell the truth
    // about whether there is something to call.
    if (function)
        _held = std::move(function);
}

Callback Callback::fromValue(const platform::Value& value)
{
    if (value.isMissing())
        return {};
    if (auto* reference = value.as<FunctionReference>())
        return Callback(platform::Ref<FunctionReference>(*reference));
    if (value.isString())
        return value.asString().empty() ? Callback() : Callback(value.asString());
    throw std::logic_error("A callback is a FunctionReference or a method name, not " + value.toText());
}

// The pointer doesn't own the reference; it relies on this callback or another holder to keep it
// alive.
FunctionReference* Callback::reference() const noexcept
{
    const auto* held = std::get_if<platform::Ref<FunctionReference>>(&_held);
    return held ? &held->get() : nullptr;
}

std::string_view Callback::methodName() const noexcept
{
    const auto* held = std::get_if<std::string>(&_held);
    return held ? std::string_view(*held) : std::string_view();
}

// The key serves plain functions only; a reference comes back unchanged and a method name is
// registered with the screen.
platform::RefPtr<FunctionReference> Callback::store(std::string_view key, const platform::Value& screen) const
{
    if (auto* held = reference())
        return held;
    if (const auto* function = std::get_if<Function>(&_held))
        return FunctionReference::createFunctionReference(platform::Value(key), *function);
    if (isMethodName())
        return FunctionReference::createFunctionReference(screen, methodName());
    return nullptr;
}

platform::Value Callback::toValue() const
{
    if (auto* held = reference())
        return platform::Value(platform::RefPtr<platform::Object>(held));
    if (isMethodName())
        return platform::Value(methodName());
    if (isFunction())
        throw std::logic_error("A function cannot be saved before it is stored as a FunctionReference");
    return platform::Value(nullptr);
}

Callback::Function Callback::resolve(const platform::Value& screen) const
{
    if (const auto* function = std::get_if<Function>(&_held))
        return *function;
    if (auto* held = reference())
        return FunctionReference::reconstructFunctionReference(
            platform::Value(platform::RefPtr<platform::Object>(held)));
    if (isMethodName())
        return FunctionReference::publicMethod(screen, methodName());
    return {};
}

platform::Value Callback::call(std::span<const platform::Value> args, const platform::Value& screen) const
{
    // resolve copies a held function, so changes a callable makes to its by-value state are not
    // kept for the next call. When nothing resolves, the result is an undefined value.
    Function function = resolve(screen);
    return function ? function(args) : platform::Value();
}

} // namespace com::quorvane::utils
