#pragma once
// An inventory item that is selected in the bar, then used on a room item or on another one.

#include "engine/Ventora/InventoryItem.h"

namespace com::quorvane::Ventora {

class InvUseItem : public InventoryItem {
    PLATFORM_CLASS()
public:
    explicit InvUseItem(const platform::Class* graphicsClass, unsigned amount = 1, Text prefix = {}, Text suffix = {});

protected:
    void click(platform::MouseEvent& e) override;
};

} // namespace com::quorvane::Ventora
