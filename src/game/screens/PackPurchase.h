#pragma once
// One purchase of a diamond pack, from the tap to its consumption at the store. It belongs to
// the run, not to the shop that started it: a pack the store has sold is credited and consumed
// even when the shop has gone meanwhile (the player quit to the menu). One runs at a time.

#include "platform/core/Object.h"

#include <cstddef>

namespace com::quorvane::utils::events {
class IAPEvent;
}

namespace Runequay {
class Purchasescreen;
}

namespace Runequay::screens {

class PackPurchase : public platform::Object {
public:
    using IAPEvent = com::quorvane::utils::events::IAPEvent;

    /// The purchase in flight, or null.
    [[nodiscard]] static PackPurchase* current();
    /// Buys the pack of that row of the shop's table for the shop.
    static void start(std::size_t row, Purchasescreen& shop);

    PackPurchase(std::size_t row, Purchasescreen& shop);

    [[nodiscard]] std::size_t row() const noexcept { return _row; }
    /// The shop that is told the outcome: a shop opened during a purchase takes it over.
    void setShop(Purchasescreen& shop);

private:
    void buy();
    void onPurchased(IAPEvent& e);
    void onPurchaseFailed(IAPEvent& e);
    void onConsumed(IAPEvent& e);
    void listenToPurchase(bool on);
    void listenToConsumption(bool on);
    /// The shop, while it still shows; a shop that has left with its game is told nothing.
    [[nodiscard]] Purchasescreen* shownShop() const;
    void end(bool credited);

    std::size_t _row;
    platform::Weak<Purchasescreen> _shop;
};

} // namespace Runequay::screens
