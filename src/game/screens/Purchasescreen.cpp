/*
 * Drives the diamond shop from opening to closing. The constructor fills the rows at once from
 * records kept by an earlier shop, or from the built-in table where no store runs; otherwise the
 * buttons stay hidden until the store answers and onDetails or onDetailsFailed fills them. A click
 * on a row then either plays a video or hands the row to PackPurchase, which reports back through
 * purchaseEnded. _row marks the row in progress and decides whether ready() may hide the loader,
 * while _closed makes destroy() work once and lets later clicks choose nothing.
 */
#include "game/screens/Purchasescreen.h"

#include "engine/display/CurrencyHud.h"
#include "engine/display/Hud.h"
#include "engine/lexora/LangController.h"
#include "engine/utils/AsyncLoader.h"
#include "engine/utils/QVSoundController.h"
#include "engine/utils/Utils.h"
#include "game/hud/RunequayAd.h"
#include "game/screens/PackPurchase.h"
#include "game/screens/PanelPlacing.h"
#include "game/screens/PressLook.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Platform.h"
#include "services/MobileIAP.h"
#include "services/events/IAPEvent.h"

#include <optional>

namespace Runequay {

using com::quorvane::display::CurrencyHud;
using com::quorvane::display::Hud;
using com::quorvane::lexora::LangController;
using com::quorvane::utils::AsyncLoader;
using com::quorvane::utils::MobileIAP;
using com::quorvane::utils::QVSoundController;
using screens::ShopTable;

PLATFORM_DEFINE_CLASS(Purchasescreen, "Runequay::Purchasescreen", com::quorvane::display::SettingsScreen::staticClass())

void Purchasescreen::open() { Hud::createSettings(&platform::ClassRegistry::global().get(CLASS_NAME)); }

namespace {

/// The store's records, cheapest first, once a load has succeeded; kept for the run.
struct ShopRun {
    // Unset means that no load has succeeded; an empty array is a success too, and storeTexts then
    // leaves the graphic's texts in place.
    std::optional<platform::Array> records;
};

ShopRun& run() { return platform::Platform::current().state<ShopRun>(); }

void write(platform::DisplayObject& row, std::string_view name, const std::optional<std::string>& text,
           bool deviceFonts = false)
{
    auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&row);
    auto* field = container ? dynamic_cast<platform::TextField*>(container->getChildByName(name)) : nullptr;
    // A missing child, one that is no text field, or a text of none leaves the graphic as drawn.
    if (!field || !text)
        return;
    if (deviceFonts)
        field->setEmbedFonts(false);
    field->setText(*text);
}

void setTakesClicks(platform::DisplayObject& button, bool on)
{
    if (auto* io = dynamic_cast<platform::InteractiveObject*>(&button))
        io->setMouseEnabled(on);
}

} // namespace

Purchasescreen::Purchasescreen()
    : SettingsScreen(&com::quorvane::utils::Utils::stringToClass("Shop_GD")),
      _closebtn(*getInner("closebtn", false, true))
{
    // The index ties everything together: btn3 is _rows[3], sells PRODUCTS[3] and shows texts[3].
    for (std::size_t i = 0; i < ShopTable::ROWS; ++i) {
        _rows.emplace_back(*getInner("btn" + std::to_string(i), false, true));
        screens::pressLook(_rows.back());
    }
    _closebtn->addEventListener(platform::MouseEvent::CLICK, this, &Purchasescreen::onClick);
    for (auto& row : _rows)
        row->addEventListener(platform::MouseEvent::CLICK, this, &Purchasescreen::onClick);

    if (run().records) {
        fill(ShopTable::storeTexts(*run().records));
    } else if (!MobileIAP::instance()) {
        // No store was ever started: nobody would answer.
        fill(ShopTable::builtInTexts(LangController::getString(ShopTable::WATCH_AD_DESC_STR)));
    } else {
        AsyncLoader::show();
        setButtonsVisible(false);
        MobileIAP::addEventListener(IAPEvent::SUCCESS_PRODUCT_DETAILS, this, &Purchasescreen::onDetails);
        MobileIAP::addEventListener(IAPEvent::FAILED_PRODUCT_DETAILS, this, &Purchasescreen::onDetailsFailed);
        MobileIAP::loadProductsDetails(getProductIds());
    }
    // A purchase may outlive the shop that began it. Taking it over sets _row, so ready() keeps
    // the loader up if the store's details come before the purchase ends.
    if (screens::PackPurchase* pending = screens::PackPurchase::current())
        waitForPurchase(static_cast<int>(pending->row()));
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &Purchasescreen::onAdded);
}

void Purchasescreen::onAdded(platform::Event& e)
{
    if (e.target() == this)
        screens::centreVertically(*this);
}

void Purchasescreen::stopListeningForDetails()
{
    MobileIAP::removeEventListener(IAPEvent::SUCCESS_PRODUCT_DETAILS, this, &Purchasescreen::onDetails);
    MobileIAP::removeEventListener(IAPEvent::FAILED_PRODUCT_DETAILS, this, &Purchasescreen::onDetailsFailed);
}

void Purchasescreen::onDetails(IAPEvent& e)
{
    // Without an array the records stay unset, so the next shop asks the store again.
    if (!e.data().isArray()) {
        onDetailsFailed(e);
        return;
    }
    stopListeningForDetails();
    // Sorted before it is kept, because storeTexts takes the front record as the cheapest.
    run().records = ShopTable::sortByPrice(e.data().asArray());
    fill(ShopTable::storeTexts(*run().records));
    ready();
}

void Purchasescreen::onDetailsFailed(IAPEvent&)
{
    stopListeningForDetails();
    fill(ShopTable::builtInTexts(LangController::getString(ShopTable::WATCH_AD_DESC_STR)));
    ready();
}

void Purchasescreen::fill(const ShopTable::Texts& texts)
{
    for (std::size_t i = 0; i < ShopTable::ROWS; ++i) {
        write(_rows[i], "desctxt", texts[i].desc);
        write(_rows[i], "pricetxt", texts[i].price, true);
        write(_rows[i], "extratxt", texts[i].extra);
    }
}

void Purchasescreen::ready()
{
    setButtonsVisible(true);
    // A row in progress still needs the loader; purchaseEnded hides it then.
    if (_row < 0)
        AsyncLoader::hide();
}

void Purchasescreen::onClick(platform::MouseEvent& e)
{
    QVSoundController::playSound("hudhit");
    auto* target = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!target || _closed)
        return;
    if (target == &_closebtn.get()) {
        close();
        return;
    }
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        if (target != &_rows[i].get())
            continue;
        // Only row 0 has no product id and plays the video; rows 1 to 4 go to the store.
        if (ShopTable::PRODUCTS[i].product.empty())
            watch(i);
        else
            waitForPurchase(static_cast<int>(i));
        return;
    }
}

void Purchasescreen::watch(std::size_t row)
{
    _row = static_cast<int>(row);
    setButtonsEnabled(false);
    RunequayAd::addEventListener(RunequayAd::COMPLETE, this, &Purchasescreen::onAdComplete);
    RunequayAd::addEventListener(RunequayAd::ERROR, this, &Purchasescreen::onAdError);
    RunequayAd::watchAd(ShopTable::PRODUCTS[row].desc);
}

void Purchasescreen::stopListeningForAd()
{
    RunequayAd::removeEventListener(RunequayAd::COMPLETE, this, &Purchasescreen::onAdComplete);
    RunequayAd::removeEventListener(RunequayAd::ERROR, this, &Purchasescreen::onAdError);
}

void Purchasescreen::onAdComplete(platform::Event&)
{
    stopListeningForAd();
    setButtonsEnabled(true);
    close();
}

void Purchasescreen::onAdError(platform::Event&)
{
    stopListeningForAd();
    setButtonsEnabled(true);
    // The shop stays open after a failed video, with no row in progress, so another row can be
    // tried.
    _row = -1;
}

// _row is set before start(), so a purchase that ended during that call would still find its row
// in purchaseEnded. With a purchase already running none is started: only the shop it reports to
// changes.
void Purchasescreen::waitForPurchase(int row)
{
    _row = row;
    AsyncLoader::show();
    setButtonsEnabled(false);
    if (screens::PackPurchase* pending = screens::PackPurchase::current())
        pending->setShop(*this);
    else
        screens::PackPurchase::start(static_cast<std::size_t>(row), *this);
}

void Purchasescreen::purchaseEnded(bool credited)
{
    // Read and cleared in one step: the row is still needed for the amount, such as 1500 for row
    // 3, while rowInProgress() already gives -1.
    int row = std::exchange(_row, -1);
    if (credited)
        if (auto* hud = dynamic_cast<CurrencyHud*>(Hud::reference()); hud && hud->stage() && row >= 0)
            hud->updateCurrency(static_cast<int>(ShopTable::PRODUCTS[static_cast<std::size_t>(row)].desc));
    setButtonsEnabled(true);
    AsyncLoader::hide();
    if (credited)
        close();
}

void Purchasescreen::setButtonsVisible(bool on)
{
    _closebtn->setVisible(on);
    for (auto& row : _rows)
        row->setVisible(on);
}

void Purchasescreen::setButtonsEnabled(bool on)
{
    setTakesClicks(_closebtn, on);
    for (auto& row : _rows)
        setTakesClicks(row, on);
}

void Purchasescreen::close()
{
    _row = -1;
    destroy();
}

// The store and the ad are class-wide senders that can outlast this shop, so its listeners come
// off before the base class tears it down. A purchase in flight is left running.
void Purchasescreen::destroy(bool dontDispatch)
{
    if (_closed)
        return;
    // Set before the teardown, so a nested call returns at once.
    _closed = true;
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &Purchasescreen::onAdded);
    stopListeningForDetails();
    stopListeningForAd();
    setButtonsEnabled(false);
    SettingsScreen::destroy(dontDispatch);
}

} // namespace Runequay
