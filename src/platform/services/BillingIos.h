#pragma once
// The iOS billing extension: product details, purchases of one unit and the restore of earlier
// purchases. The store keeps no consumption: consumables are the app's to account for. Every
// answer is a BillingEvent on a later turn.

#include "platform/core/EventDispatcher.h"
#include "platform/services/BillingEvent.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class BillingIos : public EventDispatcher {
public:
    /// Only the iOS phone has this store.
    [[nodiscard]] static bool isSupported();
    /// The one store object of the run; null where the extension is not supported.
    [[nodiscard]] static RefPtr<BillingIos> create();

    /// Whether the player may make payments.
    [[nodiscard]] bool isStoreAvailable() const;
    /// Answers PRODUCT_DETAILS_LOADED with the valid products, or PRODUCT_DETAILS_FAILED.
    void loadProductDetails(const std::vector<std::string>& productIds);
    /// Shows the store's sheet; answers SK_PURCHASE_SUCCEEDED, SK_PURCHASE_CANCELLED,
    /// SK_PURCHASE_DEFERRED or SK_PURCHASE_FAILED.
    void purchaseProduct(std::string_view productId, int quantity);
    /// Answers SK_PURCHASE_SUCCEEDED for each owned non-consumable, then TRANSACTIONS_RESTORED;
    /// or TRANSACTION_RESTORE_FAILED.
    void restoreTransactions();

private:
    void answerLater(std::shared_ptr<BillingEvent> event, double extraDelay = 0);
};

} // namespace platform
