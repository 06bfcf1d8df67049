#pragma once
// The store of a simulated phone: a catalogue, what the player owns (kept between runs), and the
// sheet that asks before a purchase. It charges nothing. Tests script it through the hooks below.

#include "platform/core/Object.h"
#include "platform/services/BillingProduct.h"
#include "platform/services/SheetSlot.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class BillingSandbox {
public:
    enum class Request : uint8_t { Details, Purchase, Consume, Inventory, Restore };

    /// The store of the running platform.
    static BillingSandbox& current();

    BillingSandbox();
    ~BillingSandbox();
    BillingSandbox(const BillingSandbox&) = delete;
    BillingSandbox& operator=(const BillingSandbox&) = delete;

    /// How long the store takes to answer a request, in milliseconds.
    [[nodiscard]] double latency() const noexcept { return _latency; }
    void setLatency(double ms) noexcept { _latency = ms; }
    /// An unavailable store refuses to start (Android) or to take payments (iOS).
    [[nodiscard]] bool storeAvailable() const noexcept { return _available; }
    void setStoreAvailable(bool on) noexcept { _available = on; }

    [[nodiscard]] const std::vector<BillingProduct>& catalogue() const noexcept { return _catalogue; }
    void setCatalogue(std::vector<BillingProduct> products) { _catalogue = std::move(products); }
    [[nodiscard]] const BillingProduct* find(std::string_view id) const;

    /// The next request of that kind fails as a store error would.
    void refuseNext(Request request) { _refusals.insert(request); }
    /// Whether a refusal was scripted for this request; taking it clears it.
    [[nodiscard]] bool takeRefusal(Request request);
    /// The next purchase that the player approves waits for a parent's permission (iOS).
    void deferNextPurchase() noexcept { _deferNext = true; }
    [[nodiscard]] bool takeDeferral() noexcept { return std::exchange(_deferNext, false); }

    /// Items bought and not yet consumed, in the order they were bought.
    [[nodiscard]] const std::vector<std::string>& owned() const noexcept { return _owned; }
    [[nodiscard]] bool owns(std::string_view id) const;
    void addOwned(std::string_view id);
    void removeOwned(std::string_view id);

    /// Shows the purchase sheet for the product; `answer` hears whether the player chose "Buy".
    /// Nothing is heard when `owner` has died first.
    void askToBuy(const BillingProduct& product, Object* owner, std::function<void(bool buy)> answer);
    [[nodiscard]] bool sheetOpen() const noexcept { return _sheet.isOpen(); }
    /// Taps a button of the open sheet by its name ("Buy", "Cancel"); throws when there is none.
    void press(std::string_view button);

private:
    void load();
    void save() const;

    double _latency = 300;
    bool _available = true;
    bool _deferNext = false;
    std::vector<BillingProduct> _catalogue;
    std::set<Request> _refusals;
    std::vector<std::string> _owned;
    SheetSlot _sheet;
};

} // namespace platform
