/*
 * Maps text keys to callable functions in a table held by the current platform's state, and hands
 * out reference objects that carry just the key. Both createFunctionReference overloads fill the
 * table and wrap the key, writeExternal and readExternal carry that key through AMF, and
 * reconstructFunctionReference turns it back into a function. A decoded reference therefore
 * resolves only once its key has been registered with the current platform, so registration has to
 * come first.
 */
#include "engine/utils/FunctionReference.h"

#include "engine/utils/Utils.h"
#include "platform/core/Trace.h"
#include "platform/io/AmfReader.h"
#include "platform/io/AmfWriter.h"
#include "platform/runtime/Platform.h"

#include <map>
#include <stdexcept>

namespace com::quorvane::utils {

PLATFORM_DEFINE_CLASS(FunctionReference, "com.quorvane.utils::FunctionReference", ::platform::objectClassInfo())

namespace {

// `exists` turns true on the first createFunctionReference call, even one that is then rejected
// for its arguments. Until then the collision check and the lookup treat the table as absent.
struct FunctionRegistry {
    bool exists = false;
    std::map<std::string, FunctionReference::Function, std::less<>> functions;
};

FunctionRegistry& registry() { return platform::Platform::current().state<FunctionRegistry>(); }

} // namespace

FunctionReference::Function FunctionReference::publicMethod(const platform::Value& owner, std::string_view name)
{
    if (owner.isClass()) {
        if (const auto* method = owner.asClass().findStaticMethod(name))
            return *method;
    } else if (owner.isObject() && owner.asObject()) {
        platform::RefPtr<platform::Object> self = owner.asObject();
        // The returned function captures its own reference to the object and a copy of the method,
        // so it does not depend on `owner` after this call.
        if (const auto* method = self->objectClass().findMethod(name))
            return [self, method = *method](std::span<const platform::Value> args) { return method(*self, args); };
    }
    throw std::logic_error("Function '" + owner.toText() + "." + std::string(name) +
                           " is not public (or does not exist).");
}

std::string FunctionReference::createKey(std::initializer_list<platform::Value> parts)
{
    return createKey(std::span<const platform::Value>(parts.begin(), parts.size()));
}

std::string FunctionReference::createKey(std::span<const platform::Value> parts)
{
    std::string key;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The separator goes between parts, so "Shop" and "onBuy" give "Shop|onBuy", one part
        // stands alone and no parts give an empty key.
        if (i > 0)
            key += '|';
        key += parts[i].toText();
    }
    // A collision is traced but does not stop anything: the key is still returned, and a
    // registration that follows replaces the older function.
    if (const FunctionRegistry& r = registry(); r.exists && r.functions.contains(key))
        platform::trace("Warning: collision " + key);
    return key;
}

platform::Ref<FunctionReference> FunctionReference::createFunctionReference(const platform::Value& key, Function func)
{
    FunctionRegistry& r = registry();
    if (!r.exists) {
        r.exists = true;
        registerAlias();
    }
    if (!key.isString())
        throw std::logic_error("Should not pass function as reference when key is not String ('" + key.toText() +
                               "'), because the function is alraedy being retrieved automatically inside this "
                               "function.");
    if (!func)
        throw std::logic_error("func parameter cannot be a String when the key is a String ('" + key.asString() +
                               "'), the function must be passed as reference because it cannot be retrieved "
                               "automatically inside this function.");
    // Registering a key again overwrites its function, so references made earlier with that key
    // resolve to the new one.
    r.functions[key.asString()] = std::move(func);
    return platform::make<FunctionReference>(key.asString());
}

platform::Ref<FunctionReference> FunctionReference::createFunctionReference(const platform::Value& key,
                                                                            std::string_view methodName)
{
    FunctionRegistry& r = registry();
    if (!r.exists) {
        r.exists = true;
        registerAlias();
    }
    if (key.isString())
        throw std::logic_error("func parameter cannot be a String when the key is a String ('" + key.asString() +
                               "'), the function must be passed as reference because it cannot be retrieved "
                               "automatically inside this function.");
    std::string text = createKey({key, platform::Value(methodName)});
    // publicMethod throws when the method is not found, before the table is touched, so a failed
    // call leaves no entry behind.
    Function func = publicMethod(key, methodName);
    r.functions[text] = std::move(func);
    return platform::make<FunctionReference>(std::move(text));
}

FunctionReference::Function FunctionReference::reconstructFunctionReference(const platform::Value& ref)
{
    if (ref.isMissing() || (ref.isString() && ref.asString().empty()))
        return {};
    const auto* stored = ref.as<FunctionReference>();
    std::string key = stored ? stored->func() : ref.toText();
    const FunctionRegistry& r = registry();
    // Only a FunctionReference is looked up. Plain non-empty text ends in the throw below even
    // when a function is registered under that text.
    if (stored && r.exists)
        if (auto it = r.functions.find(key); it != r.functions.end())
            return it->second;
    throw std::logic_error("FunctionReference '" + key +
                           "' not found, forgot to register in the screen's constructor?");
}

void FunctionReference::registerAlias() { Utils::registerObject(platform::Value(staticClass())); }

// The key is the whole external form, so this write and the read below must change together.
void FunctionReference::writeExternal(platform::AmfWriter& out) const { out.bytes().writeUtf(_key); }

void FunctionReference::readExternal(platform::AmfReader& in) { _key = in.bytes().readUtf(); }

} // namespace com::quorvane::utils
