/*
 * Describes classes at run time and finds them by name. Each `Class` links to its base, and a
 * method lookup climbs that chain, so a derived class's entry hides the one it inherits. The
 * registry owns the classes given to `add` and only points at those given to `addStatic`;
 * `invokeMethod` joins the two sides by looking up a method on an object's class and calling it.
 */
#include "platform/core/Class.h"

#include <stdexcept>

namespace platform {

Class::Class(std::string qualifiedName, const Class* base, Factory factory)
    : _name(std::move(qualifiedName)), _base(base), _factory(std::move(factory))
{}

std::string Class::simpleName() const
{
    auto at = _name.rfind("::");
    return at == std::string::npos ? _name : _name.substr(at + 2);
}

// A class counts as deriving from itself; identity is by address, not by name.
bool Class::derivesFrom(const Class& other) const noexcept
{
    for (const Class* c = this; c; c = c->_base)
        if (c == &other)
            return true;
    return false;
}

Ref<Object> Class::construct(const Value* argument) const
{
    // Only the class's own factory is used; a base's factory is not tried.
    if (!_factory)
        throw std::logic_error(textForm() + " cannot be constructed");
    RefPtr<Object> made = _factory(*this, argument);
    if (!made)
        throw std::logic_error(textForm() + " did not construct an object");
    return Ref<Object>(*made);
}

Class& Class::addMethod(std::string name, Method method)
{
    // Adding a name again replaces the earlier method of this class.
    _methods[std::move(name)] = std::move(method);
    return *this;
}

const Class::Method* Class::findMethod(std::string_view name) const
{
    for (const Class* c = this; c; c = c->_base)
        if (auto it = c->_methods.find(name); it != c->_methods.end())
            return &it->second;
    return nullptr;
}

Class& Class::addStaticMethod(std::string name, StaticMethod method)
{
    _staticMethods[std::move(name)] = std::move(method);
    return *this;
}

// Looks in this class alone: static methods are not inherited, unlike those of `findMethod`.
const Class::StaticMethod* Class::findStaticMethod(std::string_view name) const
{
    auto it = _staticMethods.find(name);
    return it == _staticMethods.end() ? nullptr : &it->second;
}

ClassRegistry& ClassRegistry::global()
{
    // Made on first use, so static initialisers elsewhere can register classes in any order.
    static ClassRegistry registry;
    return registry;
}

const Class& ClassRegistry::add(std::unique_ptr<Class> c)
{
    auto& slot = _byName[c->name()];
    if (slot)
        _replaced.push_back(std::move(slot)); // objects made from it may still point at it
    slot = std::move(c);
    return *slot;
}

const Class& ClassRegistry::add(std::string qualifiedName, const Class* base, Class::Factory factory)
{
    return add(std::make_unique<Class>(std::move(qualifiedName), base, std::move(factory)));
}

// Keeps the bare pointer, so `c` must outlive its use through the registry.
void ClassRegistry::addStatic(const Class& c) { _static[c.name()] = &c; }

const Class* ClassRegistry::find(std::string_view name) const
{
    std::string key(name);
    // Turns the last dot of a dotted name into the separator, so "a.b.C" is looked up as "a.b::C".
    if (auto dot = key.rfind('.'); key.find("::") == std::string::npos && dot != std::string::npos)
        key = key.substr(0, dot) + "::" + key.substr(dot + 1);
    if (auto it = _byName.find(key); it != _byName.end())
        return it->second.get();
    if (auto it = _static.find(key); it != _static.end())
        return it->second;
    // A qualified name has to match exactly; only a bare one goes on to the search by simple name.
    if (key.find("::") != std::string::npos)
        return nullptr;
    const Class* match = nullptr;
    // Returns false to end the search once two different classes share the simple name. "C" finds
    // "a::C" when it is the only one, but gives null when "b::C" is there too.
    auto consider = [&](const Class* c) {
        if (c->simpleName() != key)
            return true;
        if (match && match != c)
            return false; // ambiguous
        match = c;
        return true;
    };
    for (const auto& [n, c] : _byName)
        if (!consider(c.get()))
            return nullptr;
    for (const auto& [n, c] : _static)
        if (!consider(c))
            return nullptr;
    return match;
}

const Class& ClassRegistry::get(std::string_view name) const
{
    if (const Class* c = find(name))
        return *c;
    throw std::runtime_error("no class named '" + std::string(name) + "'");
}

void ClassRegistry::remove(std::string_view qualifiedName)
{
    if (auto it = _byName.find(qualifiedName); it != _byName.end()) {
        // Kept rather than destroyed, since objects and derived classes may still point at it.
        _replaced.push_back(std::move(it->second));
        _byName.erase(it);
    }
}

const Class& objectClassInfo()
{
    static const Class root("Object", nullptr);
    return root;
}

Value invokeMethod(Object& target, std::string_view name, std::span<const Value> args)
{
    const Class& c = target.objectClass();
    const Class::Method* m = c.findMethod(name);
    if (!m)
        throw std::runtime_error("Error #1006: " + std::string(name) + " is not a function of " + c.textForm());
    // Holds the target through the call, even if the method drops the last other reference to it.
    Ref<Object> pin(target);
    return (*m)(target, args);
}

} // namespace platform
