/*
 * Names the outcomes of the purchase service's requests and carries what an answer brings along.
 * Listeners pick an outcome by its type string, with a success and a failed form for each request,
 * and then read the data, which is set at construction and has no setter.
 */
#pragma once
// The answers of the purchase service. Only a details answer carries data: the product records.

#include "platform/core/Event.h"
#include "platform/core/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace com::quorvane::utils::events {

class IAPEvent : public platform::Event {
public:
    // Sender and listener meet through these texts, so both should use the constants: a mistyped
    // literal would compile and never match.
    static constexpr std::string_view SUCCESS_PRODUCT_DETAILS =
        "com.quorvane.utils.events.IAPEvent.successProductDetails";
    static constexpr std::string_view FAILED_PRODUCT_DETAILS =
        "com.quorvane.utils.events.IAPEvent.failedProductDetails";
    static constexpr std::string_view SUCCESS_CONSUMPTION = "com.quorvane.utils.events.IAPEvent.successConsumption";
    static constexpr std::string_view FAILED_CONSUMPTION = "com.quorvane.utils.events.IAPEvent.failedConsumption";
    static constexpr std::string_view SUCCESS_PURCHASE = "com.quorvane.utils.events.IAPEvent.successPurchase";
    static constexpr std::string_view FAILED_PURCHASE = "com.quorvane.utils.events.IAPEvent.failedPurchase";
    static constexpr std::string_view SUCCESS_LOAD_INVENTORY_ITEMS =
        "com.quorvane.utils.events.IAPEvent.successLoadInventoryItems";
    static constexpr std::string_view FAILED_LOAD_INVENTORY_ITEMS =
        "com.quorvane.utils.events.IAPEvent.failedLoadInventoryItems";
    static constexpr std::string_view SUCCESS_API_LOAD = "com.quorvane.utils.events.IAPEvent.successApiLoad";
    static constexpr std::string_view FAILED_API_LOAD = "com.quorvane.utils.events.IAPEvent.failedApiLoad";

    // Being explicit, it keeps a bare type string from turning into an event unnoticed.
    explicit IAPEvent(std::string_view type, platform::Value data = nullptr, bool bubbles = false,
                      bool cancelable = false);

    /// Null when the answer carries nothing.
    [[nodiscard]] const platform::Value& data() const noexcept { return _data; }

    // Has to build an IAPEvent, since a plain Event would lose the data.
    [[nodiscard]] std::unique_ptr<platform::Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    platform::Value _data;
};

} // namespace com::quorvane::utils::events
