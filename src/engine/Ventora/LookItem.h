/*
 * Declares an item whose popup settings are set by the constructor and only read afterwards:
 * click() sends them and getSavedState() writes them out.
 */
#pragma once
// A hotspot that asks the engine to open a popup.

#include "engine/Ventora/Item.h"

namespace com::quorvane::Ventora {

class LookItem : public Item {
    PLATFORM_CLASS()
public:
    LookItem(const platform::Class* graphicsClass, const platform::Class* lookClass, bool center = true,
             const platform::Class* overrideGraphicsClass = nullptr, bool usePopupClass = true);
    explicit LookItem(const platform::Value& graphicsClass);

    [[nodiscard]] const platform::Class* lookClass() const noexcept { return _lookClass; }
    [[nodiscard]] const platform::Class* overrideGraphicsClass() const noexcept { return _overrideGraphicsClass; }
    [[nodiscard]] bool center() const noexcept { return _center; }
    [[nodiscard]] bool usePopupClass() const noexcept { return _usePopupClass; }

    // Applies to items constructed after the call; those already built keep the hover they were
    // bound with.
    static void setHover(const platform::Class* hover);

    [[nodiscard]] platform::Record getSavedState() const override;

protected:
    void click(platform::MouseEvent& e) override;

private:
    // Held as a plain pointer and not owned; it may be null, as it is after construction from a
    // Value.
    const platform::Class* _lookClass;
    const platform::Class* _overrideGraphicsClass;
    bool _center;
    bool _usePopupClass;
};

} // namespace com::quorvane::Ventora
