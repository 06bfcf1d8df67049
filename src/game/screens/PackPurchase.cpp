/*
 * Carries one diamond pack from the store request to the shop's answer. The platform's state holds
 * the running purchase, so it outlives the shop that began it, and a later shop can take over
 * through setShop(). Success credits the diamonds and then asks for consumption; failure offers a
 * retry if the shop is on the stage. Every finished path goes through end(), which frees the slot
 * for the next purchase.
 */
#include "game/screens/PackPurchase.h"

#include "game/registry/ENUM.h"
#include "game/screens/Purchasescreen.h"
#include "game/screens/ShopTable.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Platform.h"
#include "services/MobileIAP.h"
#include "services/QVAlert.h"
#include "services/events/IAPEvent.h"

#include <stdexcept>

namespace Runequay::screens {

using com::quorvane::utils::MobileIAP;
using com::quorvane::utils::QVAlert;

namespace {

struct PurchaseRun {
    // The owning reference that keeps a purchase alive between store events; null when none is
    // running.
    platform::RefPtr<PackPurchase> current;
};

PurchaseRun& run() { return platform::Platform::current().state<PurchaseRun>(); }

std::string productOf(std::size_t row) { return std::string(ShopTable::PRODUCTS.at(row).product); }

} // namespace

PackPurchase* PackPurchase::current() { return run().current.get(); }

void PackPurchase::start(std::size_t row, Purchasescreen& shop)
{
    if (productOf(row).empty())
        throw std::logic_error("Row " + std::to_string(row) + " of the shop sells nothing");
    if (run().current)
        throw std::logic_error("A purchase is already running; a shop waits for it instead");
    platform::RefPtr<PackPurchase> made = platform::make<PackPurchase>(row, shop);
    // Stored before buying, so an answer that comes during the call already finds the purchase in
    // its slot.
    run().current = made;
    made->buy();
}

PackPurchase::PackPurchase(std::size_t row, Purchasescreen& shop) : _row(row), _shop(&shop) {}

void PackPurchase::setShop(Purchasescreen& shop) { _shop = platform::Weak<Purchasescreen>(&shop); }

Purchasescreen* PackPurchase::shownShop() const
{
    Purchasescreen* shop = _shop.get();
    // A shop that still exists but has left the stage counts as gone.
    return shop && shop->stage() ? shop : nullptr;
}

void PackPurchase::buy()
{
    // Listening starts first, so an immediate answer is not missed.
    listenToPurchase(true);
    // A pack that the store still counts as owned is consumed and bought again.
    MobileIAP::buyItem(productOf(_row), true);
}

void PackPurchase::listenToPurchase(bool on)
{
    if (on) {
        MobileIAP::addEventListener(IAPEvent::SUCCESS_PURCHASE, this, &PackPurchase::onPurchased);
        MobileIAP::addEventListener(IAPEvent::FAILED_PURCHASE, this, &PackPurchase::onPurchaseFailed);
    } else {
        MobileIAP::removeEventListener(IAPEvent::SUCCESS_PURCHASE, this, &PackPurchase::onPurchased);
        MobileIAP::removeEventListener(IAPEvent::FAILED_PURCHASE, this, &PackPurchase::onPurchaseFailed);
    }
}

void PackPurchase::listenToConsumption(bool on)
{
    if (on) {
        MobileIAP::addEventListener(IAPEvent::SUCCESS_CONSUMPTION, this, &PackPurchase::onConsumed);
        MobileIAP::addEventListener(IAPEvent::FAILED_CONSUMPTION, this, &PackPurchase::onConsumed);
    } else {
        MobileIAP::removeEventListener(IAPEvent::SUCCESS_CONSUMPTION, this, &PackPurchase::onConsumed);
        MobileIAP::removeEventListener(IAPEvent::FAILED_CONSUMPTION, this, &PackPurchase::onConsumed);
    }
}

void PackPurchase::onPurchased(IAPEvent&)
{
    listenToPurchase(false);
    std::string id = productOf(_row);
    // A success event without this row's item credits nothing and ends the purchase.
    if (!MobileIAP::getItem(id)) {
        end(false);
        return;
    }
    // Credited and saved before the store is asked to consume, so a lost answer costs nothing.
    ENUM::alterDiamonds(static_cast<int>(ShopTable::PRODUCTS[_row].desc), false);
    listenToConsumption(true);
    MobileIAP::consumeItem(id);
}

void PackPurchase::onConsumed(IAPEvent&)
{
    // A failed consumption leaves the pack owned; the next purchase of it clears it.
    listenToConsumption(false);
    // Reports true even after a failed consumption, since the diamonds were credited before it.
    end(true);
}

void PackPurchase::onPurchaseFailed(IAPEvent&)
{
    listenToPurchase(false);
    if (!shownShop()) {
        end(false);
        return;
    }
    // The callbacks hold the purchase weakly, so an open alert does not keep it alive. It stays
    // the current one while the player decides, and a retry runs buy(), which listens again.
    platform::Weak<PackPurchase> self(this);
    bool shown = QVAlert::showAlert(
        "Purchase failed", "Failed to purchase product", "OK",
        [self] {
            if (PackPurchase* p = self.get())
                p->end(false);
        },
        std::string("Try Again"),
        [self] {
            PackPurchase* p = self.get();
            if (p && p->shownShop())
                p->buy();
            else if (p)
                p->end(false);
        });
    // With no alert there is no button to finish the purchase, so it ends here.
    if (!shown)
        end(false);
}

void PackPurchase::end(bool credited)
{
    // Clearing the slot may drop the last other reference, and the rest of the method still uses
    // this object. The slot is emptied before the shop is told, so the shop can start a new
    // purchase from its handler.
    platform::RefPtr<PackPurchase> pin(this);
    if (run().current.get() == this)
        run().current = nullptr;
    if (Purchasescreen* shop = shownShop())
        shop->purchaseEnded(credited);
    else if (credited)
        platform::trace("A diamond pack was credited after its shop had gone");
}

} // namespace Runequay::screens
