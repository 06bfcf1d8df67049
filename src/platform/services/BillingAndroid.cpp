/*
 * Plays the Android store on top of BillingSandbox: a request is checked at the call, its outcome
 * is put in a BillingEvent, and that event is dispatched once the sandbox's latency has passed.
 * startBillingService has to answer ready before the other requests get past connected().
 * Purchases and ownership live in the sandbox; the only state kept here is the _ready flag. A
 * purchase makes one more stop, at the sheet, whose choice returns through a callback before the
 * event is scheduled.
 */
#include "platform/services/BillingAndroid.h"

#include "platform/core/Loop.h"
#include "platform/device/Device.h"
#include "platform/runtime/Platform.h"
#include "platform/services/BillingSandbox.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// Held in the platform's state, so the object belongs to the current Platform rather than to a
// global.
struct SharedBilling {
    RefPtr<BillingAndroid> object;
};

// The store accepts the Base64 text of a DER public key; anything else cannot be one.
bool looksLikePublicKey(std::string_view key)
{
    // The cast matters: std::isalnum is undefined for negative values, which a plain char above
    // 127 can be.
    auto base64 = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=';
    };
    // The length must be whole Base64 groups of four: 392 characters pass that test, 202 do not
    // (202 % 4 is 2).
    return key.size() >= 200 && key.size() % 4 == 0 && key.starts_with("MII") &&
           std::all_of(key.begin(), key.end(), base64);
}

} // namespace

bool BillingAndroid::isSupported() { return Platform::current().device().kind() == DeviceKind::Android; }

RefPtr<BillingAndroid> BillingAndroid::create()
{
    if (!isSupported())
        return nullptr;
    auto& shared = Platform::current().state<SharedBilling>().object;
    if (!shared)
        shared = make<BillingAndroid>();
    return shared;
}

// The closure shares ownership of the event, which keeps it alive until the scheduled turn
// dispatches it.
void BillingAndroid::answerLater(std::shared_ptr<BillingEvent> event)
{
    Loop::current().schedule(BillingSandbox::current().latency(), this, [this, event] { dispatchEvent(*event); });
}

// When this returns false the failure answer is already scheduled, so the caller must simply
// return; answering again would report one request twice.
bool BillingAndroid::connected(std::string_view failType, std::string_view itemId)
{
    if (!_ready)
        answerLater(std::make_shared<BillingEvent>(failType, std::string(itemId), "Billing service is not connected",
                                                   BillingEvent::ERROR));
    return _ready;
}

void BillingAndroid::startBillingService(std::string_view publicKey)
{
    // Store and key are judged now, but _ready changes only when the answer is due. With a latency
    // of 300 ms, a request made 100 ms after the start still fails as not connected.
    bool ok = BillingSandbox::current().storeAvailable() && looksLikePublicKey(publicKey);
    Loop::current().schedule(BillingSandbox::current().latency(), this, [this, ok] {
        // Set before the dispatch, so a listener can send its first request from inside the ready
        // event. A later start with a bad key turns the flag off again.
        _ready = ok;
        dispatchEvent(
            BillingEvent(ok ? BillingEvent::BILLING_SERVICE_READY : BillingEvent::BILLING_SERVICE_NOT_SUPPORTED));
    });
}

void BillingAndroid::loadItemDetails(const std::vector<std::string>& itemIds)
{
    if (!connected(BillingEvent::ITEM_DETAILS_FAILED, {}))
        return;
    BillingSandbox& store = BillingSandbox::current();
    if (store.takeRefusal(BillingSandbox::Request::Details)) {
        answerLater(std::make_shared<BillingEvent>(BillingEvent::ITEM_DETAILS_FAILED, "",
                                                   "Test store: the store could not be reached"));
        return;
    }
    std::vector<BillingProduct> found;
    // Unknown ids are dropped without an error; if none is known the answer is still
    // ITEM_DETAILS_LOADED, with an empty list. Products are copied, so a later setCatalogue cannot
    // touch the answer.
    for (const std::string& id : itemIds)
        if (const BillingProduct* p = store.find(id))
            found.push_back(*p);
    std::shared_ptr<BillingEvent> answer = std::make_shared<BillingEvent>(BillingEvent::ITEM_DETAILS_LOADED);
    answer->setProducts(std::move(found));
    answerLater(answer);
}

void BillingAndroid::purchaseItem(std::string_view itemId)
{
    if (!connected(BillingEvent::PURCHASE_FAILED, itemId))
        return;
    BillingSandbox& store = BillingSandbox::current();
    // The id is copied because the sheet's callback outlives this call and the caller's view.
    std::string id(itemId);
    auto fail = [this, id](std::string text, int error) {
        answerLater(std::make_shared<BillingEvent>(BillingEvent::PURCHASE_FAILED, id, std::move(text), error));
    };
    const BillingProduct* product = store.find(id);
    if (!product)
        return fail("Item unavailable", BillingEvent::ITEM_UNAVAILABLE);
    if (store.owns(id))
        return fail("Item already owned", BillingEvent::ITEM_ALREADY_OWNED);
    // Checked before asking, so a second purchase gets an error event while the first sheet stays
    // up.
    if (store.sheetOpen())
        return fail("Another purchase is in progress", BillingEvent::ERROR);
    store.askToBuy(*product, this, [this, id, fail](bool buy) {
        BillingSandbox& s = BillingSandbox::current();
        if (!buy)
            return fail("User canceled", BillingEvent::USER_CANCELED);
        // A scripted refusal is taken only after "Buy"; a cancelled purchase leaves it for the
        // next one.
        if (s.takeRefusal(BillingSandbox::Request::Purchase))
            return fail("Test store: the payment was declined", BillingEvent::ERROR);
        // Owned from the moment of the choice, ahead of the event: buying the same item again
        // during the latency fails as already owned.
        s.addOwned(id);
        answerLater(std::make_shared<BillingEvent>(BillingEvent::PURCHASE_SUCCEEDED, id));
    });
}

void BillingAndroid::consumeItem(std::string_view itemId)
{
    if (!connected(BillingEvent::CONSUME_FAILED, itemId))
        return;
    BillingSandbox& store = BillingSandbox::current();
    std::string id(itemId);
    if (store.takeRefusal(BillingSandbox::Request::Consume))
        return answerLater(std::make_shared<BillingEvent>(BillingEvent::CONSUME_FAILED, id,
                                                          "Test store: the store could not be reached"));
    if (!store.owns(id))
        return answerLater(std::make_shared<BillingEvent>(BillingEvent::CONSUME_FAILED, id, "Item not owned",
                                                          BillingEvent::ITEM_NOT_OWNED));
    // The store forgets the item when it answers, not when it is asked.
    Loop::current().schedule(store.latency(), this, [this, id] {
        // Removed before the dispatch, so a listener can buy the item again from inside the
        // success event. Until this turn a purchase still fails as already owned.
        BillingSandbox::current().removeOwned(id);
        dispatchEvent(BillingEvent(BillingEvent::CONSUME_SUCCEEDED, id));
    });
}

void BillingAndroid::loadInventory()
{
    if (!connected(BillingEvent::INVENTORY_FAILED, {}))
        return;
    BillingSandbox& store = BillingSandbox::current();
    if (store.takeRefusal(BillingSandbox::Request::Inventory))
        return answerLater(std::make_shared<BillingEvent>(BillingEvent::INVENTORY_FAILED, "",
                                                          "Test store: the store could not be reached"));
    std::shared_ptr<BillingEvent> answer = std::make_shared<BillingEvent>(BillingEvent::INVENTORY_LOADED);
    // The list is copied at the time of the request; purchases or consumptions that happen during
    // the latency do not show in this answer.
    answer->setPurchases(store.owned());
    answerLater(answer);
}

} // namespace platform
