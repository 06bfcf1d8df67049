/*
 * Plays the iOS store on top of BillingSandbox. There is no service to start: a request is checked
 * at once and its answer is dispatched as a BillingEvent after the sandbox's latency. A purchase
 * first passes through the sandbox's sheet, and its callback decides between cancelled, failed,
 * deferred and succeeded. Ownership is kept in the sandbox, which is also where a restore reads
 * it.
 */
#include "platform/services/BillingIos.h"

#include "platform/core/Loop.h"
#include "platform/device/Device.h"
#include "platform/runtime/Platform.h"
#include "platform/services/BillingSandbox.h"

namespace platform {

namespace {

struct SharedStore {
    RefPtr<BillingIos> object;
};

// Leaves the error id at 0; iOS failures are told apart by type and message.
std::shared_ptr<BillingEvent> answer(std::string_view type, std::string id = {}, std::string text = {})
{
    return std::make_shared<BillingEvent>(type, std::move(id), std::move(text));
}

} // namespace

bool BillingIos::isSupported() { return Platform::current().device().kind() == DeviceKind::Ios; }

// Made on first use and then shared, so listeners added through one caller's reference hear
// answers to requests made through another's.
RefPtr<BillingIos> BillingIos::create()
{
    if (!isSupported())
        return nullptr;
    auto& shared = Platform::current().state<SharedStore>().object;
    if (!shared)
        shared = make<BillingIos>();
    return shared;
}

bool BillingIos::isStoreAvailable() const { return BillingSandbox::current().storeAvailable(); }

// extraDelay is added to the latency, in milliseconds, to put several answers of one request in
// order.
void BillingIos::answerLater(std::shared_ptr<BillingEvent> event, double extraDelay)
{
    Loop::current().schedule(BillingSandbox::current().latency() + extraDelay, this,
                             [this, event] { dispatchEvent(*event); });
}

void BillingIos::loadProductDetails(const std::vector<std::string>& productIds)
{
    BillingSandbox& store = BillingSandbox::current();
    if (store.takeRefusal(BillingSandbox::Request::Details))
        return answerLater(
            answer(BillingEvent::PRODUCT_DETAILS_FAILED, "", "Test store: the store could not be reached"));
    std::vector<BillingProduct> valid;
    // Unknown ids are left out silently, so the app has to compare the answer with what it asked
    // for.
    for (const std::string& id : productIds)
        if (const BillingProduct* p = store.find(id))
            valid.push_back(*p);
    auto loaded = answer(BillingEvent::PRODUCT_DETAILS_LOADED);
    loaded->setProducts(std::move(valid));
    answerLater(loaded);
}

void BillingIos::purchaseProduct(std::string_view productId, int quantity)
{
    BillingSandbox& store = BillingSandbox::current();
    std::string id(productId);
    const BillingProduct* product = store.find(id);
    // Only single units are sold: a known product with quantity 2 fails here, before any sheet is
    // shown.
    if (!product || quantity != 1)
        return answerLater(answer(BillingEvent::SK_PURCHASE_FAILED, id, "Unknown product or quantity"));
    if (!store.storeAvailable())
        return answerLater(answer(BillingEvent::SK_PURCHASE_FAILED, id, "Payments are not allowed"));
    if (store.sheetOpen())
        return answerLater(answer(BillingEvent::SK_PURCHASE_FAILED, id, "Another purchase is in progress"));
    // Read now because product points into the catalogue, which setCatalogue may replace while the
    // sheet is open.
    bool consumable = product->consumable;
    store.askToBuy(*product, this, [this, id, consumable](bool buy) {
        BillingSandbox& s = BillingSandbox::current();
        if (!buy)
            return answerLater(answer(BillingEvent::SK_PURCHASE_CANCELLED, id));
        // Refusal comes before deferral. If both are scripted, the first "Buy" fails and the
        // deferral waits for the next approved purchase.
        if (s.takeRefusal(BillingSandbox::Request::Purchase))
            return answerLater(answer(BillingEvent::SK_PURCHASE_FAILED, id, "Test store: the payment was declined"));
        // Returns before addOwned, so a deferred product is neither owned nor restored.
        if (s.takeDeferral())
            return answerLater(answer(BillingEvent::SK_PURCHASE_DEFERRED, id));
        // Only what is not used up stays with the player's account.
        if (!consumable)
            s.addOwned(id);
        answerLater(answer(BillingEvent::SK_PURCHASE_SUCCEEDED, id));
    });
}

void BillingIos::restoreTransactions()
{
    BillingSandbox& store = BillingSandbox::current();
    if (store.takeRefusal(BillingSandbox::Request::Restore))
        return answerLater(
            answer(BillingEvent::TRANSACTION_RESTORE_FAILED, "", "Test store: the store could not be reached"));
    // One answer per purchase, in order, each on a turn of its own.
    double step = 0;
    // The comma runs answerLater with the current step, then raises it. With two owned items and a
    // latency of 300, the answers are due at 300 and 301 ms and the closing event at 302.
    for (const std::string& id : store.owned())
        answerLater(answer(BillingEvent::SK_PURCHASE_SUCCEEDED, id), step++);
    // step now equals the number of items, which puts this event behind the last of them; with
    // nothing owned it is the only answer.
    answerLater(answer(BillingEvent::TRANSACTIONS_RESTORED), step);
}

} // namespace platform
