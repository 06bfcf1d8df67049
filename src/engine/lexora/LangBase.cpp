/*
 * Keeps texts by key in a map made on first use, plus a list of the keys in the order they were
 * first set. setTxt updates both, so a key in one is also in the other, and asArray relies on
 * that.
 */
#include "engine/lexora/LangBase.h"

#include "platform/core/Trace.h"

#include <algorithm>
#include <stdexcept>

namespace com::quorvane::lexora {

PLATFORM_DEFINE_CLASS(LangBase, "com.quorvane.lexora::LangBase", platform::objectClassInfo())

LangBase::LangBase() = default;
LangBase::~LangBase() = default;

void LangBase::makeStrings()
{
    if (!_strings)
        _strings = std::make_unique<Strings>();
}

void LangBase::setTxt(const std::string& key, const std::string& value)
{
    makeStrings();
    auto present = _strings->find(key);
    // An empty text does not block a later one: a key set to "" can be set to "Play", but a third
    // call then throws.
    if (present != _strings->end() && !present->second.empty())
        throw std::logic_error("'" + key + "' has already been set with '" + present->second + "'");
    // Matches a slash followed by n, not a real line break; the text is stored all the same.
    if (value.find("/n") != std::string::npos)
        platform::trace("WARNING: Key '" + key + "' contains a '/n' character (" + value + ")");
    // Runs before the store, so a new text does not match itself. It walks the whole table on each
    // call, so filling it takes quadratic time.
    for (const auto& [other, text] : *_strings)
        if (text == value)
            platform::trace("WARNING: Setting key '" + key + "', it's string '" + value +
                            "' already appears inside key '" + other + "' (" + toString() + ")");
    (*_strings)[key] = value;
    // A key set again after an empty text keeps its first place.
    if (std::find(_ref.begin(), _ref.end(), key) == _ref.end())
        _ref.push_back(key);
}

std::optional<std::string> LangBase::getTxt(std::string_view key)
{
    makeStrings();
    // The map's transparent comparator allows a lookup by string_view without building a string.
    auto found = _strings->find(key);
    if (found == _strings->end())
        return std::nullopt;
    return found->second;
}

std::vector<LangBase::ExportRecord> LangBase::asArray(bool order) const
{
    std::vector<ExportRecord> out;
    if (!_strings)
        return out;
    // After setting "b" and then "a", the ordered export gives b, a and the other gives a, b.
    if (order) {
        for (const std::string& key : _ref)
            out.push_back({_strings->at(key), "", key});
    } else {
        for (const auto& [key, text] : *_strings)
            out.push_back({text, "", key});
    }
    return out;
}

} // namespace com::quorvane::lexora
