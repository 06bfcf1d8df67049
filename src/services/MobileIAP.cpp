/*
 * Buys, consumes and restores store items through the Android or iOS billing extension, and keeps
 * the ids of owned items in memory. A request adds its listeners and then calls the extension; the
 * handler that gets the result removes them, updates the owned list where needed and reports
 * through answer. That sends a typed event followed by a generic "complete" or "error". init has
 * to come first, since it creates the dispatcher and chooses the store; until a store is ready,
 * purchases and consumptions fail. All of this works on one shared IAPState.
 */
#include "services/MobileIAP.h"

#include "engine/utils/Utils.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Platform.h"
#include "platform/services/BillingAndroid.h"
#include "platform/services/BillingEvent.h"
#include "platform/services/BillingIos.h"
#include "services/events/IAPEvent.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace com::quorvane::utils {

using events::IAPEvent;
using platform::BillingEvent;

namespace {

// The generic failure that follows every typed failure answer.
constexpr std::string_view ERROR_EVENT = "error";

// Holds the listeners on the billing extensions; one pair per kind of operation.
class IAPListeners : public platform::Object {
public:
    // Registered by init on the wrapper's own dispatcher, so it hears the generic error that
    // onFailure sends.
    void onLegacyError(platform::Event&) { platform::trace("Mobile IAP caught legacy error"); }

    void onAndroidReady(BillingEvent& e);
    void onAndroidNotSupported(BillingEvent& e);
    void onItemDetailsLoaded(BillingEvent& e);
    void onItemDetailsFailed(BillingEvent& e);
    void onPurchaseSucceeded(BillingEvent& e);
    void onPurchaseFailed(BillingEvent& e);
    void onForcedConsumed(BillingEvent& e);
    void onForcedConsumeFailed(BillingEvent& e);
    void onConsumed(BillingEvent& e);
    void onConsumeFailed(BillingEvent& e);
    void onInventoryLoaded(BillingEvent& e);
    void onInventoryFailed(BillingEvent& e);

    void onProductsLoaded(BillingEvent& e);
    void onProductsFailed(BillingEvent& e);
    void onSkPurchaseSucceeded(BillingEvent& e);
    void onSkPurchaseCancelled(BillingEvent& e);
    void onSkPurchaseDeferred(BillingEvent& e);
    void onSkPurchaseFailed(BillingEvent& e);
    void onRestoredPurchase(BillingEvent& e);
    void onRestored(BillingEvent& e);
    void onRestoreFailed(BillingEvent& e);

    void onConsumeAllStep(IAPEvent& e) { MobileIAP::consumeAll(&e); }
};

// The fields android and ios are set only once that store can take requests, so the methods choose
// their path by testing them; with both null there is no store to use.
struct IAPState {
    platform::RefPtr<platform::EventDispatcher> instance;
    platform::RefPtr<platform::BillingAndroid> android;
    // Holds the Android extension between its start and its ready or not-supported event, so that
    // no request reaches it too early.
    platform::RefPtr<platform::BillingAndroid> androidStarting;
    platform::RefPtr<platform::BillingIos> ios;
    // Has no value until init or loadSavedState gives it one; an empty list means that nothing is
    // owned.
    std::optional<std::vector<std::string>> owned;
    bool forceNoItems = false;
    // Kept from the last buyItem, because it is needed later, in onPurchaseFailed.
    bool forceConsume = false;
    platform::Ref<IAPListeners> listeners = platform::make<IAPListeners>();
};

// Creates the state on first use, unlike MobileIAP::dispatcher, so a call before init works on a
// state without store or dispatcher.
IAPState& iap() { return platform::Platform::current().state<IAPState>(); }

// Before init there is no dispatcher, and the answer is dropped. Listeners run inside this call
// and may start a new request, so a handler finishes its own changes to listeners and list before
// calling it.
void answer(std::string_view type, bool success, platform::Value data = nullptr)
{
    IAPState& s = iap();
    if (!s.instance)
        return;
    // Holds a reference until both events are out, even if a listener makes the state let go of
    // its own.
    platform::Ref<platform::EventDispatcher> pinned(*s.instance);
    IAPEvent typed(type, std::move(data));
    if (success) {
        pinned->dispatchEvent(typed);
        pinned->dispatchEvent(platform::Event(std::string(platform::Event::COMPLETE)));
    } else {
        MobileIAP::onFailure(&typed);
    }
}

// Needs an existing list, which init creates before it starts a store. An id already there is not
// added again, so buying an item twice leaves one entry.
void addOwned(std::string_view id)
{
    auto& owned = *iap().owned;
    if (std::find(owned.begin(), owned.end(), id) == owned.end())
        owned.emplace_back(id);
}

// Removes every copy of the id, since a list from loadSavedState or from the store's inventory is
// not checked for duplicates. An unknown id changes nothing.
void removeOwned(std::string_view id)
{
    auto& owned = *iap().owned;
    owned.erase(std::remove(owned.begin(), owned.end(), id), owned.end());
}

// A sort key, not an amount: "$0.99" gives 99 and "1,99 €" gives 199.
double rawPrice(std::string_view priceText)
{
    // For "$0.99" n goes 0, 9, 99. The decimal sign is dropped, so "$5" gives 5 and sorts below
    // "$4.99" with 499: the values compare only between prices written with the same number of
    // decimals. Text without digits gives 0.
    double n = 0;
    for (char c : priceText)
        if (c >= '0' && c <= '9')
            n = n * 10 + (c - '0');
    return n;
}

// Here "price" is the price text, and "rawPrice" is the number made from it for sorting.
platform::Value androidRecords(const std::vector<platform::BillingProduct>& products)
{
    platform::Array records;
    for (const auto& p : products) {
        platform::Record r;
        r["id"] = p.id;
        r["title"] = p.title;
        r["desc"] = p.description;
        r["price"] = p.priceText;
        r["rawPrice"] = rawPrice(p.priceText);
        records.emplace_back(std::move(r));
    }
    return records;
}

// The keys differ from those for Android: "price" is the product's own price field, the price text
// is under "priceLoc", and there is no "rawPrice".
platform::Value iosRecords(const std::vector<platform::BillingProduct>& products)
{
    platform::Array records;
    for (const auto& p : products) {
        platform::Record r;
        r["id"] = p.id;
        r["title"] = p.title;
        r["desc"] = p.description;
        r["price"] = p.price;
        r["priceLoc"] = p.priceText;
        records.emplace_back(std::move(r));
    }
    return records;
}

// Uses the same listener object as unlisten, so that a pair added here can be found and removed
// there.
template <class Handler> void listen(platform::EventDispatcher& d, std::string_view type, Handler h)
{
    d.addEventListener(type, &iap().listeners.get(), h);
}
template <class Handler> void unlisten(platform::EventDispatcher& d, std::string_view type, Handler h)
{
    d.removeEventListener(type, &iap().listeners.get(), h);
}

/// The listener pairs of one kind of store request, added and removed together.
using Handler = void (IAPListeners::*)(BillingEvent&);
using Listeners = std::span<const std::pair<std::string_view, Handler>>;

constexpr std::pair<std::string_view, Handler> ANDROID_PURCHASE[]{
    {BillingEvent::PURCHASE_SUCCEEDED, &IAPListeners::onPurchaseSucceeded},
    {BillingEvent::PURCHASE_FAILED, &IAPListeners::onPurchaseFailed}};
// Hears the same events as CONSUME but leads back to a purchase. Two tables keep a forced
// consumption from being answered as one that the caller asked for.
constexpr std::pair<std::string_view, Handler> FORCED_CONSUME[]{
    {BillingEvent::CONSUME_SUCCEEDED, &IAPListeners::onForcedConsumed},
    {BillingEvent::CONSUME_FAILED, &IAPListeners::onForcedConsumeFailed}};
constexpr std::pair<std::string_view, Handler> CONSUME[]{
    {BillingEvent::CONSUME_SUCCEEDED, &IAPListeners::onConsumed},
    {BillingEvent::CONSUME_FAILED, &IAPListeners::onConsumeFailed}};
constexpr std::pair<std::string_view, Handler> INVENTORY[]{
    {BillingEvent::INVENTORY_LOADED, &IAPListeners::onInventoryLoaded},
    {BillingEvent::INVENTORY_FAILED, &IAPListeners::onInventoryFailed}};
constexpr std::pair<std::string_view, Handler> ITEM_DETAILS[]{
    {BillingEvent::ITEM_DETAILS_LOADED, &IAPListeners::onItemDetailsLoaded},
    {BillingEvent::ITEM_DETAILS_FAILED, &IAPListeners::onItemDetailsFailed}};
constexpr std::pair<std::string_view, Handler> PRODUCTS[]{
    {BillingEvent::PRODUCT_DETAILS_LOADED, &IAPListeners::onProductsLoaded},
    {BillingEvent::PRODUCT_DETAILS_FAILED, &IAPListeners::onProductsFailed}};
// Purchase and restore both listen for SK_PURCHASE_SUCCEEDED, with different handlers. So buyItem
// and iosRestore add only their own pairs, while the end of either removes the whole table.
constexpr std::pair<std::string_view, Handler> IOS_PURCHASE_AND_RESTORE[]{
    {BillingEvent::SK_PURCHASE_SUCCEEDED, &IAPListeners::onSkPurchaseSucceeded},
    {BillingEvent::SK_PURCHASE_CANCELLED, &IAPListeners::onSkPurchaseCancelled},
    {BillingEvent::SK_PURCHASE_DEFERRED, &IAPListeners::onSkPurchaseDeferred},
    {BillingEvent::SK_PURCHASE_FAILED, &IAPListeners::onSkPurchaseFailed},
    {BillingEvent::SK_PURCHASE_SUCCEEDED, &IAPListeners::onRestoredPurchase},
    {BillingEvent::TRANSACTIONS_RESTORED, &IAPListeners::onRestored},
    {BillingEvent::TRANSACTION_RESTORE_FAILED, &IAPListeners::onRestoreFailed}};

void listenAll(platform::EventDispatcher& d, Listeners listeners)
{
    for (auto [type, handler] : listeners)
        listen(d, type, handler);
}
void unlistenAll(platform::EventDispatcher& d, Listeners listeners)
{
    for (auto [type, handler] : listeners)
        unlisten(d, type, handler);
}

void IAPListeners::onAndroidReady(BillingEvent&)
{
    IAPState& s = iap();
    platform::trace("Service ready, you can now make purchases.");
    // Done before the answer, so that a listener of SUCCESS_API_LOAD can buy or load at once.
    s.android = std::move(s.androidStarting);
    unlisten(*s.android, BillingEvent::BILLING_SERVICE_READY, &IAPListeners::onAndroidReady);
    unlisten(*s.android, BillingEvent::BILLING_SERVICE_NOT_SUPPORTED, &IAPListeners::onAndroidNotSupported);
    answer(IAPEvent::SUCCESS_API_LOAD, true);
}

void IAPListeners::onAndroidNotSupported(BillingEvent&)
{
    IAPState& s = iap();
    platform::trace("Sorry, in-app billing won't work on this phone!");
    // The local reference keeps the extension alive while its listeners are removed. The android
    // field stays unset, so later purchases are answered as failed.
    platform::RefPtr<platform::BillingAndroid> billing = std::move(s.androidStarting);
    unlisten(*billing, BillingEvent::BILLING_SERVICE_READY, &IAPListeners::onAndroidReady);
    unlisten(*billing, BillingEvent::BILLING_SERVICE_NOT_SUPPORTED, &IAPListeners::onAndroidNotSupported);
    answer(IAPEvent::FAILED_API_LOAD, false);
}

void IAPListeners::onItemDetailsLoaded(BillingEvent& e)
{
    unlistenAll(*iap().android, ITEM_DETAILS);
    answer(IAPEvent::SUCCESS_PRODUCT_DETAILS, true, androidRecords(e.products()));
}

void IAPListeners::onItemDetailsFailed(BillingEvent& e)
{
    platform::trace("Something went wrong loading details: " + e.message());
    unlistenAll(*iap().android, ITEM_DETAILS);
    answer(IAPEvent::FAILED_PRODUCT_DETAILS, false);
}

void IAPListeners::onPurchaseSucceeded(BillingEvent& e)
{
    // Entered before the answer, so a listener of SUCCESS_PURCHASE already finds the id in the
    // list.
    addOwned(e.itemId());
    unlistenAll(*iap().android, ANDROID_PURCHASE);
    answer(IAPEvent::SUCCESS_PURCHASE, true);
}

// A failure may not be the end. After buyItem("gems", true) for an item that is already owned,
// this handler consumes "gems" and sends no answer; onForcedConsumed then buys it again, and the
// result of that purchase is what the caller hears.
void IAPListeners::onPurchaseFailed(BillingEvent& e)
{
    IAPState& s = iap();
    platform::trace("Purchase of " + e.itemId() + " failed: " + e.message() + " (error " + std::to_string(e.errorId()) +
                    ")");
    unlistenAll(*s.android, ANDROID_PURCHASE);
    if (s.forceConsume && e.errorId() == BillingEvent::ITEM_ALREADY_OWNED) {
        listen(*s.android, BillingEvent::CONSUME_SUCCEEDED, &IAPListeners::onForcedConsumed);
        listen(*s.android, BillingEvent::CONSUME_FAILED, &IAPListeners::onForcedConsumeFailed);
        s.android->consumeItem(e.itemId());
        return;
    }
    answer(IAPEvent::FAILED_PURCHASE, false);
}

void IAPListeners::onForcedConsumed(BillingEvent& e)
{
    IAPState& s = iap();
    unlistenAll(*s.android, FORCED_CONSUME);
    // onPurchaseFailed took these listeners off, so the second purchase needs them again.
    listenAll(*s.android, ANDROID_PURCHASE);
    s.android->purchaseItem(e.itemId());
}

// Reported as a failed purchase, because a purchase is what the caller asked for.
void IAPListeners::onForcedConsumeFailed(BillingEvent&)
{
    IAPState& s = iap();
    unlistenAll(*s.android, FORCED_CONSUME);
    unlistenAll(*s.android, ANDROID_PURCHASE);
    answer(IAPEvent::FAILED_PURCHASE, false);
}

void IAPListeners::onConsumed(BillingEvent& e)
{
    platform::trace("you consumed the item " + e.itemId());
    // Has to come before the answer: consumeAll listens for it and takes the first id of the list,
    // which would otherwise be this one again.
    removeOwned(e.itemId());
    // Also before the answer, because the next consumption of consumeAll starts inside it and adds
    // the same listeners; removing them afterwards would leave that one unheard.
    unlistenAll(*iap().android, CONSUME);
    answer(IAPEvent::SUCCESS_CONSUMPTION, true);
}

void IAPListeners::onConsumeFailed(BillingEvent& e)
{
    platform::trace("Something went wrong consuming " + e.itemId() + ": " + e.message());
    unlistenAll(*iap().android, CONSUME);
    answer(IAPEvent::FAILED_CONSUMPTION, false);
}

void IAPListeners::onInventoryLoaded(BillingEvent& e)
{
    IAPState& s = iap();
    // Replaces the list rather than merging, so ids that the store does not report are dropped.
    s.owned = e.purchases();
    unlistenAll(*s.android, INVENTORY);
    answer(IAPEvent::SUCCESS_LOAD_INVENTORY_ITEMS, true);
}

void IAPListeners::onInventoryFailed(BillingEvent& e)
{
    platform::trace("Something went wrong loading inventory: " + e.message());
    unlistenAll(*iap().android, INVENTORY);
    answer(IAPEvent::FAILED_LOAD_INVENTORY_ITEMS, false);
}

void IAPListeners::onProductsLoaded(BillingEvent& e)
{
    unlistenAll(*iap().ios, PRODUCTS);
    answer(IAPEvent::SUCCESS_PRODUCT_DETAILS, true, iosRecords(e.products()));
}

void IAPListeners::onProductsFailed(BillingEvent& e)
{
    platform::trace("Error loading products: " + e.message());
    unlistenAll(*iap().ios, PRODUCTS);
    answer(IAPEvent::FAILED_PRODUCT_DETAILS, false);
}

void IAPListeners::onSkPurchaseSucceeded(BillingEvent& e)
{
    addOwned(e.itemId());
    unlistenAll(*iap().ios, IOS_PURCHASE_AND_RESTORE);
    answer(IAPEvent::SUCCESS_PURCHASE, true);
}

void IAPListeners::onSkPurchaseCancelled(BillingEvent& e)
{
    platform::trace("The user decided not to buy: " + e.itemId());
    unlistenAll(*iap().ios, IOS_PURCHASE_AND_RESTORE);
    answer(IAPEvent::FAILED_PURCHASE, false);
}

// A purchase that waits for permission is answered as failed, and nothing is added to the owned
// list.
void IAPListeners::onSkPurchaseDeferred(BillingEvent& e)
{
    platform::trace("Waiting for permission to buy: " + e.itemId());
    unlistenAll(*iap().ios, IOS_PURCHASE_AND_RESTORE);
    answer(IAPEvent::FAILED_PURCHASE, false);
}

void IAPListeners::onSkPurchaseFailed(BillingEvent& e)
{
    platform::trace("Error purchasing product: " + e.message());
    unlistenAll(*iap().ios, IOS_PURCHASE_AND_RESTORE);
    answer(IAPEvent::FAILED_PURCHASE, false);
}

// Sends no answer for the single item; onRestored sends one for the whole restore.
void IAPListeners::onRestoredPurchase(BillingEvent& e) { addOwned(e.itemId()); }

void IAPListeners::onRestored(BillingEvent&)
{
    platform::trace("restore complete!");
    unlistenAll(*iap().ios, IOS_PURCHASE_AND_RESTORE);
    // Listeners hear a finished restore through the same event as a purchase.
    answer(IAPEvent::SUCCESS_PURCHASE, true);
}

void IAPListeners::onRestoreFailed(BillingEvent& e)
{
    platform::trace("Something went wrong restoring transactions: " + e.message());
    unlistenAll(*iap().ios, IOS_PURCHASE_AND_RESTORE);
    answer(IAPEvent::FAILED_PURCHASE, false);
}

} // namespace

// Creates no state, so asking before init gives null.
platform::EventDispatcher* MobileIAP::dispatcher()
{
    IAPState* s = platform::Platform::current().stateIfAny<IAPState>();
    return s ? s->instance.get() : nullptr;
}

// Only the first call has an effect, even if it found no store. Android is tried first, then iOS,
// and FAILED_API_LOAD is the answer when neither can be started.
void MobileIAP::init(std::string_view androidKey, const std::vector<std::string>& productIds)
{
    IAPState& s = iap();
    if (s.instance)
        return;
    // Has to exist before a store is started, since answer drops its events without it.
    s.instance = platform::make<platform::EventDispatcher>();
    // Because of this reset, enableForceNoItems has a lasting effect only when called after the
    // first init.
    s.forceNoItems = false;
    s.instance->addEventListener(ERROR_EVENT, &s.listeners.get(), &IAPListeners::onLegacyError);
    // A list that loadSavedState put in before init is kept.
    if (!s.owned)
        s.owned.emplace();

    // An empty key leaves the Android store out, just as a missing extension does.
    if (Utils::isAndroid() && platform::BillingAndroid::isSupported() && !androidKey.empty()) {
        if (platform::RefPtr<platform::BillingAndroid> billing = platform::BillingAndroid::create()) {
            s.androidStarting = billing;
            listen(*billing, BillingEvent::BILLING_SERVICE_READY, &IAPListeners::onAndroidReady);
            listen(*billing, BillingEvent::BILLING_SERVICE_NOT_SUPPORTED, &IAPListeners::onAndroidNotSupported);
            billing->startBillingService(androidKey);
            // No answer yet: onAndroidReady or onAndroidNotSupported sends it.
            return;
        }
    }
    if (Utils::isIOS() && platform::BillingIos::isSupported()) {
        platform::RefPtr<platform::BillingIos> store = platform::BillingIos::create();
        if (store && store->isStoreAvailable()) {
            // Set before the details are loaded, because loadProductsDetails chooses its store by
            // this field.
            s.ios = store;
            if (productIds.empty()) {
                platform::trace("Warning: no product ids were given to load");
                // Sent before init returns, as is the failure at the end.
                answer(IAPEvent::SUCCESS_API_LOAD, true);
            } else {
                // With ids, the answer is the one for the product details; SUCCESS_API_LOAD is not
                // sent.
                loadProductsDetails(productIds);
            }
            return;
        }
    }
    answer(IAPEvent::FAILED_API_LOAD, false);
}

void MobileIAP::loadProductsDetails(const std::vector<std::string>& productIds)
{
    IAPState& s = iap();
    if (s.android) {
        listen(*s.android, BillingEvent::ITEM_DETAILS_LOADED, &IAPListeners::onItemDetailsLoaded);
        listen(*s.android, BillingEvent::ITEM_DETAILS_FAILED, &IAPListeners::onItemDetailsFailed);
        s.android->loadItemDetails(productIds);
    } else if (s.ios) {
        listen(*s.ios, BillingEvent::PRODUCT_DETAILS_LOADED, &IAPListeners::onProductsLoaded);
        listen(*s.ios, BillingEvent::PRODUCT_DETAILS_FAILED, &IAPListeners::onProductsFailed);
        s.ios->loadProductDetails(productIds);
    } else {
        answer(IAPEvent::FAILED_PRODUCT_DETAILS, false);
    }
}

// With forceConsume, an item that Android reports as already owned is consumed and bought again;
// the iOS path does not read the flag. While the Android service is still starting, the purchase
// fails at once.
void MobileIAP::buyItem(std::string_view id, bool forceConsume)
{
    IAPState& s = iap();
    s.forceConsume = forceConsume;
    // Reference counts free at once; there is no collection to hurry before the store's sheet.
    if (s.android) {
        listenAll(*s.android, ANDROID_PURCHASE);
        s.android->purchaseItem(id);
    } else if (s.ios) {
        listen(*s.ios, BillingEvent::SK_PURCHASE_SUCCEEDED, &IAPListeners::onSkPurchaseSucceeded);
        listen(*s.ios, BillingEvent::SK_PURCHASE_CANCELLED, &IAPListeners::onSkPurchaseCancelled);
        listen(*s.ios, BillingEvent::SK_PURCHASE_DEFERRED, &IAPListeners::onSkPurchaseDeferred);
        listen(*s.ios, BillingEvent::SK_PURCHASE_FAILED, &IAPListeners::onSkPurchaseFailed);
        s.ios->purchaseProduct(id, 1);
    } else {
        answer(IAPEvent::FAILED_PURCHASE, false);
    }
}

void MobileIAP::consumeItem(std::string_view id)
{
    IAPState& s = iap();
    if (s.android) {
        listen(*s.android, BillingEvent::CONSUME_SUCCEEDED, &IAPListeners::onConsumed);
        listen(*s.android, BillingEvent::CONSUME_FAILED, &IAPListeners::onConsumeFailed);
        s.android->consumeItem(id);
    } else if (s.ios) {
        // No store call is made on iOS: the id just leaves the list in memory, and the answer goes
        // out before this method returns.
        if (s.owned)
            removeOwned(id);
        answer(IAPEvent::SUCCESS_CONSUMPTION, true);
    } else {
        answer(IAPEvent::FAILED_CONSUMPTION, false);
    }
}

// Gives the id itself back when it is owned. An empty result can mean not owned, no list yet, or a
// list hidden by enableForceNoItems.
std::optional<std::string> MobileIAP::getItem(std::string_view id)
{
    IAPState& s = iap();
    if (s.forceNoItems || !s.owned)
        return std::nullopt;
    auto found = std::find(s.owned->begin(), s.owned->end(), id);
    return found == s.owned->end() ? std::nullopt : std::optional<std::string>(*found);
}

bool MobileIAP::hasItems()
{
    IAPState& s = iap();
    return !s.forceNoItems && s.owned && !s.owned->empty();
}

// Hides the list from getItem and hasItems only; getSavedState and consumeAll still work on the
// real one.
void MobileIAP::enableForceNoItems() { iap().forceNoItems = true; }

// On Android true means that a load was started and an event will tell its result. On iOS true
// comes without a load or an event, so a caller must not wait for one there. False means that
// there is no store.
bool MobileIAP::loadItems()
{
    IAPState& s = iap();
    if (s.android) {
        listen(*s.android, BillingEvent::INVENTORY_LOADED, &IAPListeners::onInventoryLoaded);
        listen(*s.android, BillingEvent::INVENTORY_FAILED, &IAPListeners::onInventoryFailed);
        s.android->loadInventory();
        return true;
    }
    return static_cast<bool>(s.ios);
}

bool MobileIAP::iosRestore()
{
    IAPState& s = iap();
    if (!s.ios)
        return false;
    listen(*s.ios, BillingEvent::SK_PURCHASE_SUCCEEDED, &IAPListeners::onRestoredPurchase);
    listen(*s.ios, BillingEvent::TRANSACTIONS_RESTORED, &IAPListeners::onRestored);
    listen(*s.ios, BillingEvent::TRANSACTION_RESTORE_FAILED, &IAPListeners::onRestoreFailed);
    // Emptied first, so that the list is rebuilt from the purchases the store gives back.
    s.owned.emplace();
    s.ios->restoreTransactions();
    return true;
}

// Consumes the owned items one after another, with null from outside and with the last answer's
// event from onConsumeAllStep. On iOS the steps nest: for the list a, b, consuming "a" answers at
// once, which calls this again for "b", whose answer finds the list empty and stops. An empty list
// sends no event.
void MobileIAP::consumeAll(platform::Event* e)
{
    IAPState& s = iap();
    IAPListeners* listeners = &s.listeners.get();
    if (e) {
        // Both come off after either answer, since only one of the two events arrives and each
        // step adds the pair anew.
        removeEventListener(IAPEvent::SUCCESS_CONSUMPTION, listeners, &IAPListeners::onConsumeAllStep);
        removeEventListener(IAPEvent::FAILED_CONSUMPTION, listeners, &IAPListeners::onConsumeAllStep);
        // A failed item would stay first in the list and be taken again for ever.
        if (e->type() == IAPEvent::FAILED_CONSUMPTION)
            return;
    }
    if (!s.owned || s.owned->empty())
        return;
    // A copy, because consumeItem takes a view and, on iOS, removes this very entry from the list
    // while using it.
    std::string first = s.owned->front();
    // Added before consumeItem, which on iOS answers within the call.
    addEventListener(IAPEvent::SUCCESS_CONSUMPTION, listeners, &IAPListeners::onConsumeAllStep);
    addEventListener(IAPEvent::FAILED_CONSUMPTION, listeners, &IAPListeners::onConsumeAllStep);
    consumeItem(first);
}

// With null, only the generic "error" is sent. Before init nothing is sent.
void MobileIAP::onFailure(platform::Event* e)
{
    platform::EventDispatcher* d = dispatcher();
    if (!d)
        return;
    platform::Ref<platform::EventDispatcher> pinned(*d);
    if (e)
        pinned->dispatchEvent(*e);
    pinned->dispatchEvent(platform::Event(std::string(ERROR_EVENT)));
}

// The "_saved" entry is there even without a list, as an empty array. Loading that back gives an
// empty list, not a missing one.
platform::Value MobileIAP::getSavedState()
{
    IAPState& s = iap();
    platform::Array saved;
    if (s.owned)
        saved.assign(s.owned->begin(), s.owned->end());
    platform::Record r;
    r["_saved"] = std::move(saved);
    return r;
}

// Data that is no record, or has no "_saved", leaves the current list alone. A "_saved" that is
// not an array replaces it with an empty one.
void MobileIAP::loadSavedState(const platform::Value& data)
{
    if (!data.isRecord())
        return;
    const platform::Value* saved = data.asRecord().find("_saved");
    if (!saved || saved->isMissing())
        return;
    platform::Value copy = Utils::clone(*saved);
    // Collected separately and moved in at the end. Entries that are not strings are skipped: "a",
    // 3, "b" gives "a", "b".
    std::vector<std::string> owned;
    if (copy.isArray())
        for (const platform::Value& v : copy.asArray())
            if (v.isString())
                owned.push_back(v.asString());
    iap().owned = std::move(owned);
}

} // namespace com::quorvane::utils
