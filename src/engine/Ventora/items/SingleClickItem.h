#pragma once
// A use item that its screen removes the first time it is used (only for classes whose
// immediate base this is).

#include "engine/Ventora/UseItem.h"

namespace com::quorvane::Ventora::items {

class SingleClickItem : public UseItem {
    PLATFORM_CLASS()
public:
    explicit SingleClickItem(const platform::Class* graphicsClass) : UseItem(graphicsClass) {}
    explicit SingleClickItem(const platform::Value& graphicsClass) : UseItem(graphicsClass) {}
};

} // namespace com::quorvane::Ventora::items
