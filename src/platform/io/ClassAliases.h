#pragma once
// The names under which classes travel in the object encoding. Decoding an externalisable
// object constructs its blank instance from the class registered for its alias.

#include "platform/core/Class.h"

#include <map>
#include <string>
#include <string_view>

namespace platform {

class ClassAliases {
public:
    /// The process-wide table that the encoder and decoder use unless given another.
    static ClassAliases& global();

    /// Binds alias and class both ways. The alias's earlier class stops being written under it;
    /// the class's earlier alias still decodes to it, so older data stays readable.
    void add(std::string alias, const Class& c);
    [[nodiscard]] const Class* find(std::string_view alias) const;
    [[nodiscard]] const std::string* aliasOf(const Class& c) const;

private:
    std::map<std::string, const Class*, std::less<>> _classes;
    std::map<const Class*, std::string> _aliases;
};

/// Registers an alias in the global table.
void registerClassAlias(std::string alias, const Class& c);

} // namespace platform
