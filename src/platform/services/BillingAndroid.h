#pragma once
// The Android billing extension: starts the billing service with the app's public key, loads item
// details and the inventory, buys and consumes. Every answer is a BillingEvent on a later turn.

#include "platform/core/EventDispatcher.h"
#include "platform/services/BillingEvent.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class BillingAndroid : public EventDispatcher {
public:
    /// Only the Android phone has this store.
    [[nodiscard]] static bool isSupported();
    /// The one billing object of the run; null where the extension is not supported.
    [[nodiscard]] static RefPtr<BillingAndroid> create();

    /// Answers BILLING_SERVICE_READY, or BILLING_SERVICE_NOT_SUPPORTED for an unavailable store
    /// or a key that is not a Base64 RSA public key.
    void startBillingService(std::string_view publicKey);
    /// Answers ITEM_DETAILS_LOADED with the known products in the order asked, or ITEM_DETAILS_FAILED.
    void loadItemDetails(const std::vector<std::string>& itemIds);
    /// Shows the store's sheet; answers PURCHASE_SUCCEEDED or PURCHASE_FAILED with an error id.
    void purchaseItem(std::string_view itemId);
    /// Answers CONSUME_SUCCEEDED, or CONSUME_FAILED for an item that is not owned.
    void consumeItem(std::string_view itemId);
    /// Answers INVENTORY_LOADED with the owned items, or INVENTORY_FAILED.
    void loadInventory();

private:
    void answerLater(std::shared_ptr<BillingEvent> event);
    [[nodiscard]] bool connected(std::string_view failType, std::string_view itemId);

    bool _ready = false;
};

} // namespace platform
