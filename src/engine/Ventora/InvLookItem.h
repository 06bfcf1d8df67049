/*
 * Holds what a popup needs to open: its class, two display flags and an optional graphics class.
 * They are set in the constructor and have no setters, so the click event and the saved state both
 * read the values the item was made with.
 */
#pragma once
// An inventory item that opens a popup when clicked.

#include "engine/Ventora/InventoryItem.h"

namespace com::quorvane::Ventora {

class InvLookItem : public InventoryItem {
    PLATFORM_CLASS()
public:
    InvLookItem(const platform::Class* graphicsClass, const platform::Class* lookClass, bool center = true,
                bool usePopupClass = true, const platform::Class* overrideGraphicsClass = nullptr);

    [[nodiscard]] const platform::Class* lookClass() const noexcept { return _lookClass; }
    [[nodiscard]] bool center() const noexcept { return _center; }
    [[nodiscard]] bool usePopupClass() const noexcept { return _usePopupClass; }
    [[nodiscard]] const platform::Class* overrideGraphicsClass() const noexcept { return _overrideGraphicsClass; }

    [[nodiscard]] platform::Record getSavedState() const override;

protected:
    void click(platform::MouseEvent& e) override;

private:
    // Not owned; the class object has to outlive the item.
    const platform::Class* _lookClass;
    bool _center;
    bool _usePopupClass;
    const platform::Class* _overrideGraphicsClass;
};

} // namespace com::quorvane::Ventora
