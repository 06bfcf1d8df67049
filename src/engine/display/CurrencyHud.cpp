/*
 * Keeps the currency counter as the text of a field inside the HUD's panel, with no separate
 * number stored. updateCurrency reads that text back through currencyAmout, adds the change and
 * writes the sum, so text set by updateTxtDirectly changes what the next update starts from.
 */
#include "engine/display/CurrencyHud.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace com::quorvane::display {

PLATFORM_DEFINE_CLASS(CurrencyHud, "com.quorvane.display::CurrencyHud", Hud::staticClass())

namespace {

platform::TextField& currencyText(platform::DisplayObject& panel)
{
    auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&panel);
    auto* text = container ? dynamic_cast<platform::TextField*>(container->getChildByName("currencytxt")) : nullptr;
    if (!text)
        throw std::logic_error("'currencypanel' has no text field 'currencytxt'");
    return *text;
}

} // namespace

// The text field is looked up in the panel, so _currencyPanel must stay declared before
// _currencyText.
CurrencyHud::CurrencyHud(const platform::Class* graphicsClass, const platform::Class* settingsClass)
    : Hud(graphicsClass, settingsClass), _currencyPanel(*getInner("currencypanel", false, true)),
      _currencyText(currencyText(*_currencyPanel))
{}

void CurrencyHud::updateTxtDirectly(const std::string& value) { _currencyText->setText(value); }

void CurrencyHud::updateCurrency(int value)
{
    // The sum is signed, so 5 plus -8 gives -3 and is raised to 0 instead of wrapping.
    long long amount = std::max(0LL, static_cast<long long>(currencyAmout()) + value);
    _currencyText->setText(std::to_string(amount));
}

unsigned CurrencyHud::currencyAmout() const
{
    const std::string& text = _currencyText->text();
    unsigned amount = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    // The parse must use up the whole text: "120" gives 120, while "12a", "-5" and an empty text
    // give 0.
    return error == std::errc() && end == text.data() + text.size() ? amount : 0;
}

} // namespace com::quorvane::display
