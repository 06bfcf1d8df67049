#pragma once
// A HUD with a currency counter that never shows less than zero.

#include "engine/display/Hud.h"

#include <string>

namespace platform {
class TextField;
}

namespace com::quorvane::display {

class CurrencyHud : public Hud {
    PLATFORM_CLASS()
public:
    CurrencyHud(const platform::Class* graphicsClass, const platform::Class* settingsClass);

    [[nodiscard]] platform::DisplayObject& currencyPanel() const noexcept { return *_currencyPanel; }
    void updateTxtDirectly(const std::string& value);
    /// Shows the amount plus `value`, at least 0; subclasses animate it through this one.
    virtual void updateCurrency(int value);
    /// The counter's text as a whole number; 0 when it is not one.
    [[nodiscard]] unsigned currencyAmout() const;

private:
    platform::Ref<platform::DisplayObject> _currencyPanel;
    platform::Ref<platform::TextField> _currencyText;
};

} // namespace com::quorvane::display
