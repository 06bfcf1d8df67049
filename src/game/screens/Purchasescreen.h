#pragma once
// The diamond shop, a full-screen panel of the HUD: a free row that plays a rewarded video and
// four diamond packs sold by the store. Prices and descriptions come from the store when it
// answers (kept for the run) and from the shop's own table when it does not.

#include "engine/display/SettingsScreen.h"
#include "game/screens/ShopTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class MouseEvent;
}

namespace com::quorvane::utils::events {
class IAPEvent;
}

namespace Runequay {

namespace screens {
class PackPurchase;
}

class Purchasescreen : public com::quorvane::display::SettingsScreen {
    PLATFORM_CLASS()
public:
    using IAPEvent = com::quorvane::utils::events::IAPEvent;
    /// Found by this name, so that a test may stand in a shop of its own.
    static constexpr std::string_view CLASS_NAME = "Purchasescreen";

    /// The shop always opens as a panel of the HUD.
    static void open();

    Purchasescreen();

    [[nodiscard]] static std::vector<std::string> getProductIds() { return screens::ShopTable::getProductIds(); }
    /// The row being bought or watched, or -1.
    [[nodiscard]] int rowInProgress() const noexcept { return _row; }

    void destroy(bool dontDispatch = false) override;

private:
    friend class screens::PackPurchase;

    void onAdded(platform::Event& e);
    void onDetails(IAPEvent& e);
    void onDetailsFailed(IAPEvent& e);
    void stopListeningForDetails();
    void fill(const screens::ShopTable::Texts& texts);
    void ready();
    void onClick(platform::MouseEvent& e);
    void watch(std::size_t row);
    void onAdComplete(platform::Event& e);
    void onAdError(platform::Event& e);
    void stopListeningForAd();
    /// A purchase of this row, or one already running that this shop now waits for.
    void waitForPurchase(int row);
    /// Called by the purchase when it has ended; `credited` when the pack was paid for.
    void purchaseEnded(bool credited);
    void setButtonsVisible(bool on);
    void setButtonsEnabled(bool on);
    void close();

    std::vector<platform::Ref<platform::DisplayObject>> _rows;
    platform::Ref<platform::DisplayObject> _closebtn;
    int _row = -1;
    bool _closed = false;
};

} // namespace Runequay
