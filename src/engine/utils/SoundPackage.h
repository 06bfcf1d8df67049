#pragma once
// Where the dubbed lines of dialogs and tooltips are found: both take the same argument, so they
// read it by one rule.

#include "engine/utils/Utils.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>

namespace com::quorvane::utils {

/// false: the sounds are named without a package; an object or class: they live in its package;
/// anything else: there are no dubbed lines.
inline std::optional<std::string> soundPackageOf(const platform::Value& objectInSoundPackage)
{
    if (objectInSoundPackage.isBool() && !objectInSoundPackage.asBool())
        return std::string();
    if (objectInSoundPackage.truthy())
        return Utils::getPackage(objectInSoundPackage);
    return std::nullopt;
}

} // namespace com::quorvane::utils
