#pragma once
// Classes as values: a name, a base, a factory and the few methods called by name.
// Classes are registered in explicit lists; rooms made from table rows are classes too.

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Class {
public:
    using Factory = std::function<RefPtr<Object>(const Class& self, const Value* argument)>;
    using Method = std::function<Value(Object& self, std::span<const Value> args)>;
    using StaticMethod = std::function<Value(std::span<const Value> args)>;

    Class(std::string qualifiedName, const Class* base, Factory factory = {});

    /// "package::Name", or the bare name for a class outside any package.
    [[nodiscard]] const std::string& name() const noexcept { return _name; }
    [[nodiscard]] std::string simpleName() const;
    /// "[class Name]", the text form used in keys and messages.
    [[nodiscard]] std::string textForm() const { return "[class " + simpleName() + "]"; }
    [[nodiscard]] const Class* base() const noexcept { return _base; }
    [[nodiscard]] bool derivesFrom(const Class& other) const noexcept;

    [[nodiscard]] bool canConstruct() const noexcept { return static_cast<bool>(_factory); }
    /// Constructs an instance, with or without one argument; throws when the class has no factory.
    [[nodiscard]] Ref<Object> construct(const Value* argument = nullptr) const;

    Class& addMethod(std::string name, Method method);
    /// The public method of that name here or in a base, or null.
    [[nodiscard]] const Method* findMethod(std::string_view name) const;
    /// Functions of the class itself, called by name with no instance (a class as a callback's owner).
    Class& addStaticMethod(std::string name, StaticMethod method);
    /// The static method of that name on this very class, or null.
    [[nodiscard]] const StaticMethod* findStaticMethod(std::string_view name) const;

    /// Data that a kind of class carries for its instances (a graphic's tree, a room's row).
    std::shared_ptr<const void> payload;

private:
    std::string _name;
    const Class* _base;
    Factory _factory;
    std::map<std::string, Method, std::less<>> _methods;
    std::map<std::string, StaticMethod, std::less<>> _staticMethods;
};

/// The process-wide table of classes by qualified name. A running platform owns one.
class ClassRegistry {
public:
    static ClassRegistry& global();

    /// Adds a class; a later class of the same name replaces the earlier one.
    const Class& add(std::unique_ptr<Class> c);
    const Class& add(std::string qualifiedName, const Class* base, Class::Factory factory = {});
    /// Looks a class up by "pkg::Name", "pkg.Name" or, when unambiguous, the simple name.
    [[nodiscard]] const Class* find(std::string_view name) const;
    /// As `find`, but throws a descriptive error when nothing matches.
    [[nodiscard]] const Class& get(std::string_view name) const;
    /// Makes a C++ type's own class findable by name; the class itself is a program constant.
    void addStatic(const Class& c);
    void remove(std::string_view qualifiedName);

private:
    std::map<std::string, std::unique_ptr<Class>, std::less<>> _byName;
    std::map<std::string, const Class*, std::less<>> _static;
    std::vector<std::unique_ptr<Class>> _replaced;
};

/// Builds the class of a C++ type: its factory constructs T without an argument, or with the
/// one argument when T takes a `const Value&`.
template <class T> Class::Factory factoryFor()
{
    return [](const Class& self, const Value* arg) -> RefPtr<Object> {
        RefPtr<Object> made;
        if constexpr (std::is_constructible_v<T, const Value&>) {
            made = RefPtr<Object>(make<T>(arg ? *arg : Value()));
        } else if constexpr (std::is_default_constructible_v<T>) {
            made = RefPtr<Object>(make<T>());
        }
        if (made)
            made->setObjectClass(self);
        return made;
    };
}

/// The root class that every object derives from.
const Class& objectClassInfo();

/// Calls a public method by name; throws when the object's class has none.
Value invokeMethod(Object& target, std::string_view name, std::span<const Value> args = {});

} // namespace platform

/// Declares a C++ type's class: `staticClass()` and the override that objects report.
#define PLATFORM_CLASS()                                                                                               \
public:                                                                                                                \
    static const ::platform::Class& staticClass();                                                                     \
    const ::platform::Class& cppClass() const override { return staticClass(); }

/// Defines it, with the qualified name and the C++ base's class (or `::platform::objectClassInfo()`).
#define PLATFORM_DEFINE_CLASS(Type, qualifiedName, baseClass)                                                          \
    const ::platform::Class& Type::staticClass()                                                                       \
    {                                                                                                                  \
        static const ::platform::Class c(qualifiedName, &(baseClass), ::platform::factoryFor<Type>());                 \
        return c;                                                                                                      \
    }
