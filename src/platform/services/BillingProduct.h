#pragma once
// One product as a store describes it.

#include <string>

namespace platform {

struct BillingProduct {
    std::string id;
    std::string title;
    std::string description;
    /// The amount, in the store's currency.
    double price = 0;
    /// The amount as the store formats it for the player ("$0.99").
    std::string priceText;
    /// A consumable can be bought again once consumed; the others stay owned and are restored.
    bool consumable = true;
};

} // namespace platform
