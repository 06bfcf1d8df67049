/*
 * Runs MobileIAP against a simulated store and checks the events, product records and owned-item
 * list that come out. Store holds the phone and an Answers listener: a test starts the service,
 * makes a request, presses a button on the store's sheet through BillingSandbox, lets time pass
 * and compares the event names it takes. An outcome is heard twice, under its own name and as a
 * general "complete" or "error". Android and iOS share the parameterised tests, which branch where
 * the two differ; on the desktop, store requests fail. Listeners must be added after init.
 */
#include "services/MobileIAP.h"
#include "platform/services/BillingSandbox.h"
#include "platform/services/ServicesFixture.h"
#include "services/ServiceSettings.h"
#include "services/events/IAPEvent.h"

#include "engine/support/TraceCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using com::quorvane::utils::MobileIAP;
using com::quorvane::utils::events::IAPEvent;
using com::quorvane::utils::settings::BILLING_KEY;
using platform::BillingSandbox;
using platform::DeviceKind;
using Strings = std::vector<std::string>;

constexpr std::string_view PACK1 = "com.tandrel.runequay.gempackage1";
constexpr std::string_view PACK2 = "com.tandrel.runequay.gempackage2";

// Hears every answer of the service, by the short name of its type.
class Answers : public platform::Object {
public:
    void hear(platform::Event& e)
    {
        std::string_view t = e.type();
        // Keeps what follows the last dot. For a type without one, such as "complete", rfind gives
        // npos, and npos + 1 wraps to 0, so the whole name stays.
        heard.emplace_back(t.substr(t.rfind('.') + 1));
        // An event without data leaves the last data in place, and take() does not clear it
        // either, so a test can read it after taking the names.
        if (auto* iap = dynamic_cast<IAPEvent*>(&e); iap && !iap->data().isMissing())
            data = iap->data();
    }
    void listen()
    {
        for (std::string_view t :
             {IAPEvent::SUCCESS_PRODUCT_DETAILS, IAPEvent::FAILED_PRODUCT_DETAILS, IAPEvent::SUCCESS_CONSUMPTION,
              IAPEvent::FAILED_CONSUMPTION, IAPEvent::SUCCESS_PURCHASE, IAPEvent::FAILED_PURCHASE,
              IAPEvent::SUCCESS_LOAD_INVENTORY_ITEMS, IAPEvent::FAILED_LOAD_INVENTORY_ITEMS, IAPEvent::SUCCESS_API_LOAD,
              IAPEvent::FAILED_API_LOAD, std::string_view("complete"), std::string_view("error")})
            MobileIAP::addEventListener(t, this, &Answers::hear);
    }
    Strings take() { return std::exchange(heard, {}); }

    Strings heard;
    platform::Value data;
};

struct Store {
    explicit Store(DeviceKind kind) : phone(kind) {}
    // Starts the service and waits for the store to be ready.
    void start()
    {
        // init comes first, as a listener added before it is lost. The start's own answers are
        // dropped at the end, so a test's first take() holds just what its own requests caused.
        MobileIAP::init(BILLING_KEY);
        answers->listen();
        phone.advance(1000);
        answers->take();
    }
    void buy(std::string_view id, std::string_view press, bool force = true)
    {
        MobileIAP::buyItem(id, force);
        // A forced purchase may consume first; the sheet shows when the store asks.
        for (int waited = 0; waited < 3000 && !BillingSandbox::current().sheetOpen(); waited += 50)
            phone.advance(50);
        // The wait above gives up after 3000 ms. A purchase that fails without a sheet gets no
        // press and still has 2000 ms to answer.
        if (BillingSandbox::current().sheetOpen())
            BillingSandbox::current().press(press);
        phone.advance(2000);
    }
    void settle() { phone.advance(3000); }

    platform::testing::Phone phone;
    platform::Ref<Answers> answers = platform::make<Answers>();
};

class MobileIAPOnPhones : public ::testing::TestWithParam<DeviceKind> {
protected:
    bool android() const { return GetParam() == DeviceKind::Android; }
};

TEST_P(MobileIAPOnPhones, StartsOnceAndIgnoresEarlierListeners)
{
    Store store(GetParam());
    store.answers->listen();
    MobileIAP::init(BILLING_KEY);
    ASSERT_NE(MobileIAP::instance(), nullptr);
    store.settle();
    EXPECT_TRUE(store.answers->heard.empty());

    store.answers->listen();
    // This time a listener is in place, so silence means that the second init started nothing.
    MobileIAP::init(BILLING_KEY);
    store.settle();
    EXPECT_TRUE(store.answers->heard.empty()) << "a second start answered";
}

TEST(MobileIAP, AndroidAnswersItsStartOnALaterTurn)
{
    Store store(DeviceKind::Android);
    MobileIAP::init(BILLING_KEY);
    // Added after init and still in time for the start's answer, which waits for the clock to
    // move. A request made in that gap fails inside the call.
    store.answers->listen();
    EXPECT_TRUE(store.answers->heard.empty());
    MobileIAP::loadProductsDetails({std::string(PACK1)});
    EXPECT_EQ(store.answers->take(), (Strings{"failedProductDetails", "error"})) << "asked before ready";
    store.settle();
    EXPECT_EQ(store.answers->take(), (Strings{"successApiLoad", "complete"}));
}

TEST(MobileIAP, AndroidWithoutAStoreFailsToStart)
{
    for (bool withKey : {true, false}) {
        Store store(DeviceKind::Android);
        // One thing is missing in each pass: the store when there is a key, the key when there is
        // a store. The missing store is reported as a failed load, the missing key by silence, and
        // a purchase then fails inside the call in both.
        BillingSandbox::current().setStoreAvailable(!withKey);
        MobileIAP::init(withKey ? BILLING_KEY : std::string_view());
        store.answers->listen();
        store.settle();
        EXPECT_EQ(store.answers->take(), withKey ? (Strings{"failedApiLoad", "error"}) : Strings{});
        MobileIAP::buyItem(PACK1, true);
        EXPECT_EQ(store.answers->take(), (Strings{"failedPurchase", "error"}));
    }
}

TEST_P(MobileIAPOnPhones, DetailsBecomeProductRecords)
{
    Store store(GetParam());
    store.start();
    // The unknown id in the middle is left out and does not turn the answer into a failure, so
    // three ids give two records.
    MobileIAP::loadProductsDetails({std::string(PACK1), "com.example.none", std::string(PACK2)});
    EXPECT_TRUE(store.answers->heard.empty());
    store.settle();
    EXPECT_EQ(store.answers->take(), (Strings{"successProductDetails", "complete"}));
    ASSERT_TRUE(store.answers->data.isArray());
    const platform::Array& records = store.answers->data.asArray();
    ASSERT_EQ(records.size(), 2u);
    const platform::Record& first = records[0].asRecord();
    EXPECT_EQ(first.find("id")->asString(), PACK1);
    EXPECT_EQ(first.find("title")->asString(), "300 Diamonds");
    EXPECT_FALSE(first.find("desc")->asString().empty());
    // The record's fields depend on the device. For the same pack Android gives price as the text
    // "$0.99" with rawPrice 99, while iOS gives price as the number 0.99 and puts the text in
    // priceLoc. Code that reads price must know which of the two it has.
    if (android()) {
        EXPECT_EQ(first.find("price")->asString(), "$0.99");
        EXPECT_EQ(first.find("rawPrice")->asNumber(), 99);
        EXPECT_EQ(first.find("priceLoc"), nullptr);
    } else {
        EXPECT_DOUBLE_EQ(first.find("price")->asNumber(), 0.99);
        EXPECT_EQ(first.find("priceLoc")->asString(), "$0.99");
        EXPECT_EQ(first.find("rawPrice"), nullptr);
    }

    BillingSandbox::current().refuseNext(BillingSandbox::Request::Details);
    MobileIAP::loadProductsDetails({std::string(PACK1)});
    store.settle();
    EXPECT_EQ(store.answers->take(), (Strings{"failedProductDetails", "error"}));
}

TEST_P(MobileIAPOnPhones, APurchaseIsOwnedOnlyWhenBought)
{
    // The third case presses Buy and has the store refuse: the player's consent is not enough to
    // own the item.
    struct Case {
        std::string_view press;
        bool refuse;
        Strings answers;
    } cases[] = {
        {"Buy", false, {"successPurchase", "complete"}},
        {"Cancel", false, {"failedPurchase", "error"}},
        {"Buy", true, {"failedPurchase", "error"}},
    };
    for (const Case& c : cases) {
        Store store(GetParam());
        store.start();
        if (c.refuse)
            BillingSandbox::current().refuseNext(BillingSandbox::Request::Purchase);
        // Calls buyItem directly because Store::buy lets time pass after the press, and the check
        // that the press itself answers nothing must come before that.
        MobileIAP::buyItem(PACK1, true);
        store.phone.advance(100);
        ASSERT_TRUE(BillingSandbox::current().sheetOpen());
        BillingSandbox::current().press(c.press);
        EXPECT_TRUE(store.answers->heard.empty()) << "answered inside the press";
        store.settle();
        EXPECT_EQ(store.answers->take(), c.answers) << c.press << c.refuse;
        bool bought = c.answers.front() == "successPurchase";
        EXPECT_EQ(MobileIAP::getItem(PACK1), bought ? std::optional<std::string>(PACK1) : std::nullopt);
        EXPECT_EQ(MobileIAP::hasItems(), bought);
    }
}

TEST_P(MobileIAPOnPhones, ConsumingFreesTheItem)
{
    Store store(GetParam());
    store.start();
    store.buy(PACK1, "Buy");
    store.answers->take();
    MobileIAP::consumeItem(PACK1);
    store.settle();
    EXPECT_EQ(store.answers->take(), (Strings{"successConsumption", "complete"}));
    EXPECT_EQ(MobileIAP::getItem(PACK1), std::nullopt);
    store.buy(PACK1, "Buy");
    EXPECT_EQ(store.answers->take(), (Strings{"successPurchase", "complete"}));
}

TEST(MobileIAP, AndroidBuysAgainAnItemStillOwnedOnlyWhenForced)
{
    for (bool force : {true, false}) {
        Store store(DeviceKind::Android);
        // Owned at the store but not bought in this run. Forced, the item is bought afresh and
        // just the purchase is reported. Unforced, the purchase fails and getItem knows nothing of
        // the item, because starting does not load the store's inventory into the service's list.
        BillingSandbox::current().addOwned(PACK1);
        store.start();
        store.buy(PACK1, "Buy", force);
        EXPECT_EQ(store.answers->take(),
                  force ? (Strings{"successPurchase", "complete"}) : (Strings{"failedPurchase", "error"}));
        EXPECT_EQ(MobileIAP::getItem(PACK1), force ? std::optional<std::string>(PACK1) : std::nullopt);
        EXPECT_TRUE(BillingSandbox::current().owns(PACK1));
    }
}

TEST(MobileIAP, AndroidFailedConsumptionKeepsTheItem)
{
    Store store(DeviceKind::Android);
    store.start();
    store.buy(PACK1, "Buy");
    store.answers->take();
    BillingSandbox::current().refuseNext(BillingSandbox::Request::Consume);
    MobileIAP::consumeItem(PACK1);
    store.settle();
    EXPECT_EQ(store.answers->take(), (Strings{"failedConsumption", "error"}));
    EXPECT_EQ(MobileIAP::getItem(PACK1), PACK1);
}

TEST(MobileIAP, IosConsumesLocallyAndAtOnce)
{
    Store store(DeviceKind::Ios);
    store.start();
    MobileIAP::consumeItem("com.example.never-bought");
    // The clock has not moved: iOS answers inside the call, and succeeds even for an id that was
    // not bought.
    EXPECT_EQ(store.answers->take(), (Strings{"successConsumption", "complete"}));
}

TEST_P(MobileIAPOnPhones, ConsumeAllStopsAtTheFirstFailure)
{
    for (bool refuse : {false, true}) {
        Store store(GetParam());
        store.start();
        store.buy(PACK1, "Buy");
        store.buy(PACK2, "Buy");
        store.answers->take();
        if (refuse)
            BillingSandbox::current().refuseNext(BillingSandbox::Request::Consume);
        MobileIAP::consumeAll();
        // Android consumes one item after another, so the wait has to cover several store
        // latencies.
        store.phone.advance(10000);
        Strings heard = store.answers->take();
        if (!refuse || !android()) {
            // iOS answers inside the call, so its passes nest.
            EXPECT_EQ(std::count(heard.begin(), heard.end(), "successConsumption"), 2);
            // Two items at two events each, the named one and "complete".
            EXPECT_EQ(heard.size(), 4u);
            EXPECT_FALSE(MobileIAP::hasItems());
        } else {
            // One failed pair, not two: the second item was not tried after the first failure, so
            // both are still owned.
            EXPECT_EQ(heard, (Strings{"failedConsumption", "error"}));
            EXPECT_EQ(MobileIAP::getItem(PACK1), PACK1);
            EXPECT_EQ(MobileIAP::getItem(PACK2), PACK2);
        }
    }
}

TEST(MobileIAP, AndroidInventoryReplacesTheOwnedItems)
{
    Store store(DeviceKind::Android);
    BillingSandbox::current().addOwned(PACK2);
    store.start();
    // Puts PACK1 in the service's list while the store owns PACK2. After the load the list holds
    // what the store reports: PACK1 is gone and PACK2 is in. The refused load further down leaves
    // the list as it was.
    MobileIAP::loadSavedState(platform::Record{{}, {{"_saved", platform::Array{platform::Value(PACK1)}}}});
    EXPECT_TRUE(MobileIAP::loadItems());
    store.settle();
    EXPECT_EQ(store.answers->take(), (Strings{"successLoadInventoryItems", "complete"}));
    EXPECT_EQ(MobileIAP::getItem(PACK1), std::nullopt);
    EXPECT_EQ(MobileIAP::getItem(PACK2), PACK2);

    BillingSandbox::current().refuseNext(BillingSandbox::Request::Inventory);
    EXPECT_TRUE(MobileIAP::loadItems());
    store.settle();
    EXPECT_EQ(store.answers->take(), (Strings{"failedLoadInventoryItems", "error"}));
    EXPECT_EQ(MobileIAP::getItem(PACK2), PACK2);
}

TEST(MobileIAP, IosRestoresAndDoesNotReloadTheInventory)
{
    Store store(DeviceKind::Ios);
    BillingSandbox& sandbox = BillingSandbox::current();
    auto catalogue = sandbox.catalogue();
    catalogue.push_back({"com.example.levels", "All levels", "Every level open", 2.99, "$2.99", false});
    sandbox.setCatalogue(catalogue);
    store.start();
    store.buy("com.example.levels", "Buy");
    store.buy(PACK1, "Buy");
    store.answers->take();

    // On iOS this returns true and then sends nothing, so a caller must not wait for an inventory
    // event.
    EXPECT_TRUE(MobileIAP::loadItems());
    store.settle();
    EXPECT_TRUE(store.answers->heard.empty());

    EXPECT_TRUE(MobileIAP::iosRestore());
    store.settle();
    // Two purchases were made but one comes back, hence a single pair. PACK1 had been in the list
    // since it was bought: a restore does not keep what the store no longer returns.
    EXPECT_EQ(store.answers->take(), (Strings{"successPurchase", "complete"}));
    EXPECT_EQ(MobileIAP::getItem("com.example.levels"), "com.example.levels");
    EXPECT_EQ(MobileIAP::getItem(PACK1), std::nullopt) << "a used-up pack came back";
}

TEST_P(MobileIAPOnPhones, ASlowStoreAnswersWhenItIsReady)
{
    Store store(GetParam());
    store.start();
    // Set after start(), which allows the store just 1000 ms to get ready. The details are due at
    // 5000 ms: silent at 4900, answered by 5100.
    BillingSandbox::current().setLatency(5000);
    MobileIAP::loadProductsDetails({std::string(PACK1)});
    store.phone.advance(4900);
    EXPECT_TRUE(store.answers->heard.empty());
    store.phone.advance(200);
    EXPECT_EQ(store.answers->take(), (Strings{"successProductDetails", "complete"}));
}

TEST_P(MobileIAPOnPhones, ForcingNoItemsHidesEveryPurchase)
{
    Store store(GetParam());
    store.start();
    store.buy(PACK1, "Buy");
    // Called once the purchase is complete, so it has to hide items that are already in the list.
    MobileIAP::enableForceNoItems();
    EXPECT_EQ(MobileIAP::getItem(PACK1), std::nullopt);
    EXPECT_FALSE(MobileIAP::hasItems());
}

INSTANTIATE_TEST_SUITE_P(Phones, MobileIAPOnPhones, ::testing::Values(DeviceKind::Android, DeviceKind::Ios),
                         [](const auto& info) { return std::string(platform::deviceKindName(info.param)); });

TEST(MobileIAP, OnTheDesktopEveryRequestFailsInsideTheCall)
{
    enginetest::TraceCapture traces;
    Store store(DeviceKind::Desktop);
    MobileIAP::init(BILLING_KEY);
    EXPECT_EQ(traces.count("Mobile IAP caught legacy error"), 1);
    store.answers->listen();
    MobileIAP::loadProductsDetails({std::string(PACK1)});
    MobileIAP::buyItem(PACK1, true);
    MobileIAP::consumeItem(PACK1);
    // The clock has not moved since the requests, so the three failures came inside their calls.
    EXPECT_EQ(store.answers->take(),
              (Strings{"failedProductDetails", "error", "failedPurchase", "error", "failedConsumption", "error"}));
    EXPECT_FALSE(MobileIAP::loadItems());
    EXPECT_FALSE(MobileIAP::iosRestore());
    // Nothing is owned, so no event is sent, unlike consumeItem, which fails for the id it is
    // given.
    MobileIAP::consumeAll();
    EXPECT_TRUE(store.answers->heard.empty());
    EXPECT_EQ(BillingSandbox::current().sheetOpen(), false);
}

TEST(MobileIAP, SavedStateIsADeepCopyOfTheOwnedItems)
{
    Store store(DeviceKind::Desktop);
    MobileIAP::init();
    platform::Array saved{platform::Value("a"), platform::Value("b")};
    platform::Value data = platform::Record{{}, {{"_saved", saved}}};
    MobileIAP::loadSavedState(data);
    // Changes the caller's array after the load; if the service shared it, "c" would show up as an
    // owned item.
    data.asRecord().find("_saved")->asArray().push_back("c");
    EXPECT_EQ(MobileIAP::getItem("b"), "b");
    EXPECT_EQ(MobileIAP::getItem("c"), std::nullopt);

    platform::Value state = MobileIAP::getSavedState();
    EXPECT_EQ(state.asRecord().find("_saved")->asArray().size(), 2u);
    // A record without "_saved" is ignored and does not count as an empty list.
    MobileIAP::loadSavedState(platform::Record{});
    EXPECT_EQ(MobileIAP::getItem("a"), "a") << "a state without the field replaced the list";
}

TEST(ServiceSettings, TheBillingKeyHasTheStoresForm)
{
    // Checks the form and not whether the store accepts the key: one cut short or holding a stray
    // line break would miss the length.
    EXPECT_EQ(BILLING_KEY.size(), 392u);
    EXPECT_TRUE(BILLING_KEY.starts_with("MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA"));
}

} // namespace
