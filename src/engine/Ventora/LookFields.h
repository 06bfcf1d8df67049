#pragma once
// The look settings that a look item and an inventory look item both save, under the same keys,
// so that the two records read alike.

#include "platform/core/Class.h"
#include "platform/core/Value.h"

namespace com::quorvane::Ventora {

inline void saveLookFields(platform::Record& r, const platform::Class* lookClass, bool center, bool usePopupClass,
                           const platform::Class* overrideGraphicsClass)
{
    r["lookClass"] = lookClass ? platform::Value(lookClass->name()) : platform::Value(nullptr);
    r["center"] = center;
    r["usePopupClass"] = usePopupClass;
    r["overrideGraphicsClass"] =
        overrideGraphicsClass ? platform::Value(overrideGraphicsClass->name()) : platform::Value(nullptr);
}

} // namespace com::quorvane::Ventora
