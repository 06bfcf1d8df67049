#pragma once
// An inventory item that switches the main view to a screen when clicked.

#include "engine/Ventora/InventoryItem.h"

namespace com::quorvane::Ventora {

class InvNavItem : public InventoryItem {
    PLATFORM_CLASS()
public:
    InvNavItem(const platform::Class* graphicsClass, const platform::Class* navClass);

    [[nodiscard]] const platform::Class* navClass() const noexcept { return _navClass; }
    [[nodiscard]] platform::Record getSavedState() const override;

protected:
    void click(platform::MouseEvent& e) override;

private:
    const platform::Class* _navClass;
};

} // namespace com::quorvane::Ventora
