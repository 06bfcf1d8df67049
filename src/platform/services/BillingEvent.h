/*
 * Defines one event class for both stores, so a listener tells answers apart by type and then
 * reads the fields that type fills. Scalars are fixed by the constructor, while the two lists are
 * attached through setters before the event is dispatched.
 */
#pragma once
// The answers of the two billing extensions. Each type carries only some of the fields.

#include "platform/core/Event.h"
#include "platform/services/BillingProduct.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Type names, error ids and payload together; the SK_ prefix keeps the iOS purchase types apart
// from the Android ones of the same name.
class BillingEvent : public Event {
public:
    // Android billing.
    static constexpr std::string_view BILLING_SERVICE_READY = "iabBillingServiceReady";
    static constexpr std::string_view BILLING_SERVICE_NOT_SUPPORTED = "iabBillingServiceNotSupported";
    // The string is the event's type, not the constant's name. Here the two are equal, but
    // PURCHASE_SUCCEEDED below is "iabPurchaseSucceeded".
    static constexpr std::string_view ITEM_DETAILS_LOADED = "ITEM_DETAILS_LOADED";
    static constexpr std::string_view ITEM_DETAILS_FAILED = "ITEM_DETAILS_FAILED";
    static constexpr std::string_view PURCHASE_SUCCEEDED = "iabPurchaseSucceeded";
    static constexpr std::string_view PURCHASE_FAILED = "iabPurchaseFailed";
    static constexpr std::string_view CONSUME_SUCCEEDED = "CONSUME_SUCCEEDED";
    static constexpr std::string_view CONSUME_FAILED = "CONSUME_FAILED";
    static constexpr std::string_view INVENTORY_LOADED = "INVENTORY_LOADED";
    static constexpr std::string_view INVENTORY_FAILED = "INVENTORY_FAILED";

    // iOS billing.
    static constexpr std::string_view PRODUCT_DETAILS_LOADED = "skProductDetailsLoaded";
    static constexpr std::string_view PRODUCT_DETAILS_FAILED = "skProductDetailsFailed";
    // Also sent by a restore, once for each owned item.
    static constexpr std::string_view SK_PURCHASE_SUCCEEDED = "skPurchaseSucceeded";
    static constexpr std::string_view SK_PURCHASE_CANCELLED = "skPurchaseCancelled";
    // BillingIos records no ownership for a deferred purchase and sends no further answer for it.
    static constexpr std::string_view SK_PURCHASE_DEFERRED = "skPurchaseDeferred";
    static constexpr std::string_view SK_PURCHASE_FAILED = "skPurchaseFailed";
    static constexpr std::string_view TRANSACTIONS_RESTORED = "skTransactionsRestored";
    static constexpr std::string_view TRANSACTION_RESTORE_FAILED = "skTransactionRestoreFailed";

    // Error ids of a failed Android purchase.
    static constexpr int USER_CANCELED = 1;
    static constexpr int ITEM_UNAVAILABLE = 4;
    // The general failure: not connected, another purchase in progress, or payment declined.
    static constexpr int ERROR = 6;
    static constexpr int ITEM_ALREADY_OWNED = 7;
    // Carried by a failed consumption rather than a failed purchase.
    static constexpr int ITEM_NOT_OWNED = 8;

    // An errorId of 0 means that no id was given, as in the iOS answers and the scripted "could
    // not be reached" failures.
    explicit BillingEvent(std::string_view type, std::string itemId = {}, std::string message = {}, int errorId = 0);

    [[nodiscard]] const std::string& itemId() const noexcept { return _itemId; }
    [[nodiscard]] const std::string& message() const noexcept { return _message; }
    [[nodiscard]] int errorId() const noexcept { return _errorId; }
    /// The details of a details answer, the known products only.
    [[nodiscard]] const std::vector<BillingProduct>& products() const noexcept { return _products; }
    // Replaces the whole list; taken by value, so a caller that moves its vector in avoids a copy.
    void setProducts(std::vector<BillingProduct> products) { _products = std::move(products); }
    /// The item ids of an inventory answer.
    [[nodiscard]] const std::vector<std::string>& purchases() const noexcept { return _purchases; }
    void setPurchases(std::vector<std::string> ids) { _purchases = std::move(ids); }

    [[nodiscard]] std::unique_ptr<Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    std::string _itemId;
    std::string _message;
    int _errorId;
    // Empty unless set, so an empty list alone does not tell a failure from an answer that found
    // nothing; the type does.
    std::vector<BillingProduct> _products;
    std::vector<std::string> _purchases;
};

} // namespace platform
