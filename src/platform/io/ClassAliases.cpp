/*
 * Keeps two maps in step, alias to class for reading and class to alias for writing.
 */
#include "platform/io/ClassAliases.h"

namespace platform {

ClassAliases& ClassAliases::global()
{
    static ClassAliases table;
    return table;
}

void ClassAliases::add(std::string alias, const Class& c)
{
    // An alias moving to another class takes the old class's reverse entry along only if that
    // still names it. A class added as "x" and then "y" keeps "y" when "x" moves.
    if (auto it = _classes.find(alias); it != _classes.end() && it->second != &c) {
        if (auto back = _aliases.find(it->second); back != _aliases.end() && back->second == alias)
            _aliases.erase(back);
    }
    // Copied here because the next line moves the text away.
    _aliases[&c] = alias;
    _classes[std::move(alias)] = &c;
}

const Class* ClassAliases::find(std::string_view alias) const
{
    auto it = _classes.find(alias);
    return it == _classes.end() ? nullptr : it->second;
}

const std::string* ClassAliases::aliasOf(const Class& c) const
{
    auto it = _aliases.find(&c);
    return it == _aliases.end() ? nullptr : &it->second;
}

void registerClassAlias(std::string alias, const Class& c) { ClassAliases::global().add(std::move(alias), c); }

} // namespace platform
