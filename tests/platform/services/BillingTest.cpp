/*
 * Drives the Android and iOS billing classes against BillingSandbox, which plays the store and its
 * purchase sheet. A request returns at once and its answer comes later as an event, so the tests
 * make a call, advance the phone's clock, and then read what a recorder or keeper has heard. The
 * sandbox can be told to refuse, defer or delay, and press() stands for the player's choice on the
 * sheet. AndroidStore and IosStore hold the set-up that most cases share.
 */
#include "platform/display/Stage.h"
#include "platform/services/BillingAndroid.h"
#include "platform/services/BillingEvent.h"
#include "platform/services/BillingIos.h"
#include "platform/services/BillingSandbox.h"
#include "platform/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;

// 8 + 384 = 392 characters, a key that the Android service accepts; the first test sets it against
// a short text and an empty one.
const std::string KEY = "MIIBIjAN" + std::string(384, 'Q');
constexpr std::string_view PACK1 = "com.tandrel.runequay.gempackage1";
constexpr std::string_view PACK2 = "com.tandrel.runequay.gempackage2";

// The Android store, started and ready, with a recorder on every answer.
struct AndroidStore {
    // begin() uses the recorder and the keeper, which exist by now because member initialisers run
    // before the constructor's body.
    AndroidStore() : phone(DeviceKind::Android) { begin(); }
    // Makes and starts a billing object for the phone's current run. It is called again after a
    // restart, and hooks the new object to the same recorder and keeper.
    void begin()
    {
        billing = BillingAndroid::create();
        recorder->listen(*billing, {BillingEvent::BILLING_SERVICE_READY, BillingEvent::BILLING_SERVICE_NOT_SUPPORTED,
                                    BillingEvent::ITEM_DETAILS_LOADED, BillingEvent::ITEM_DETAILS_FAILED,
                                    BillingEvent::INVENTORY_LOADED, BillingEvent::INVENTORY_FAILED,
                                    BillingEvent::CONSUME_SUCCEEDED, BillingEvent::CONSUME_FAILED});
        // Purchase answers go to the keeper because tests read their fields. They are not given to
        // the recorder, so its lists never contain them.
        billing->addEventListener(BillingEvent::PURCHASE_SUCCEEDED, this_(), &Keeper::keep);
        billing->addEventListener(BillingEvent::PURCHASE_FAILED, this_(), &Keeper::keep);
        billing->startBillingService(KEY);
        phone.advance(1000);
        // Drops the answer to the start itself, so that a test sees only the answers to its own
        // requests.
        recorder->take();
    }
    // Copies the event so that it can be read after dispatch has ended. Only the latest is kept,
    // and null means that nothing has been heard.
    struct Keeper : Object {
        void keep(BillingEvent& e) { last = std::make_unique<BillingEvent>(e); }
        std::unique_ptr<BillingEvent> last;
    };
    Keeper* this_() { return &keeper.get(); }
    // Makes one purchase and returns its answer, or null if none came within the time given. The
    // first 100 ms let the sheet open before the button is pressed. An empty `press` touches
    // nothing, for purchases that are answered without the player.
    std::unique_ptr<BillingEvent> purchase(std::string_view id, std::string_view press)
    {
        // Without this, an answer from an earlier purchase could be returned as the answer to this
        // one.
        keeper->last.reset();
        billing->purchaseItem(id);
        phone.advance(100);
        if (!press.empty())
            BillingSandbox::current().press(press);
        phone.advance(1000);
        return std::move(keeper->last);
    }

    // Declared first, so the phone is built before the billing object and the listeners, and
    // destroyed after them.
    Phone phone;
    RefPtr<BillingAndroid> billing;
    Ref<Recorder> recorder = make<Recorder>();
    Ref<Keeper> keeper = make<Keeper>();
};

TEST(BillingAndroid, StartsOnlyWithAnAvailableStoreAndAKey)
{
    // The key and the store's availability are each made bad while the other is good, so either
    // one alone must be enough to stop the service.
    struct Case {
        std::string key;
        bool available;
        std::string_view answer;
    } cases[] = {
        {KEY, true, BillingEvent::BILLING_SERVICE_READY},
        {"not a key", true, BillingEvent::BILLING_SERVICE_NOT_SUPPORTED},
        {"", true, BillingEvent::BILLING_SERVICE_NOT_SUPPORTED},
        {KEY, false, BillingEvent::BILLING_SERVICE_NOT_SUPPORTED},
    };
    for (const Case& c : cases) {
        Phone phone(DeviceKind::Android);
        BillingSandbox::current().setStoreAvailable(c.available);
        auto billing = BillingAndroid::create();
        ASSERT_TRUE(billing);
        auto recorder = make<Recorder>();
        recorder->listen(*billing, {BillingEvent::BILLING_SERVICE_READY, BillingEvent::BILLING_SERVICE_NOT_SUPPORTED});
        billing->startBillingService(c.key);
        // The answer has to wait for a later turn; a caller can rely on its listeners not running
        // inside the call.
        EXPECT_TRUE(recorder->heard.empty()) << "answered inside the call";
        phone.advance(1000);
        EXPECT_EQ(recorder->take(), Strings{std::string(c.answer)}) << c.key.size() << " " << c.available;
    }
}

TEST(BillingAndroid, RequestsBeforeTheServiceIsReadyFail)
{
    Phone phone(DeviceKind::Android);
    auto billing = BillingAndroid::create();
    auto recorder = make<Recorder>();
    recorder->listen(*billing, {BillingEvent::ITEM_DETAILS_FAILED, BillingEvent::INVENTORY_FAILED});
    // The service was never started, yet both requests are still answered, each with its own
    // failure event and in the order they were made.
    billing->loadItemDetails({std::string(PACK1)});
    billing->loadInventory();
    phone.advance(1000);
    EXPECT_EQ(recorder->take(), (Strings{"ITEM_DETAILS_FAILED", "INVENTORY_FAILED"}));
}

TEST(BillingAndroid, DetailsListTheKnownItemsInTheOrderAsked)
{
    AndroidStore store;
    // The store's own keeper hears only purchase answers, so the details need a second one.
    auto keeper = make<AndroidStore::Keeper>();
    store.billing->addEventListener(BillingEvent::ITEM_DETAILS_LOADED, &keeper.get(), &AndroidStore::Keeper::keep);
    store.billing->loadItemDetails({std::string(PACK2), "com.example.unknown", std::string(PACK1)});
    store.phone.advance(1000);
    ASSERT_TRUE(keeper->last);
    const auto& products = keeper->last->products();
    // Three ids were asked for and two come back: the unknown one is left out without failing the
    // request, and the others keep the order of the call, not that of the catalogue.
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].id, PACK2);
    EXPECT_EQ(products[1].id, PACK1);
    EXPECT_EQ(products[1].priceText, "$0.99");

    // The refusal applies to the next details request. The recorder was not emptied after the
    // first request, so the list below holds both answers.
    BillingSandbox::current().refuseNext(BillingSandbox::Request::Details);
    store.billing->loadItemDetails({std::string(PACK1)});
    store.phone.advance(1000);
    EXPECT_EQ(store.recorder->take(), (Strings{"ITEM_DETAILS_LOADED", "ITEM_DETAILS_FAILED"}));
}

TEST(BillingAndroid, PurchaseAnswersFollowThePlayersChoice)
{
    // Cancelling and being refused give the same event type and differ only in errorId. In the
    // last case the player does press Buy, and it is the store that says no.
    struct Case {
        std::string_view press;
        bool refuse;
        std::string_view answer;
        int errorId;
    } cases[] = {
        {"Buy", false, BillingEvent::PURCHASE_SUCCEEDED, 0},
        {"Cancel", false, BillingEvent::PURCHASE_FAILED, BillingEvent::USER_CANCELED},
        {"Buy", true, BillingEvent::PURCHASE_FAILED, BillingEvent::ERROR},
    };
    for (const Case& c : cases) {
        // A new store for each case: the first leaves PACK1 owned, and the next two expect it not
        // to be.
        AndroidStore store;
        if (c.refuse)
            BillingSandbox::current().refuseNext(BillingSandbox::Request::Purchase);
        auto answer = store.purchase(PACK1, c.press);
        ASSERT_TRUE(answer) << c.press;
        EXPECT_EQ(answer->type(), c.answer);
        EXPECT_EQ(answer->itemId(), PACK1);
        EXPECT_EQ(answer->errorId(), c.errorId);
        EXPECT_EQ(BillingSandbox::current().owns(PACK1), c.answer == BillingEvent::PURCHASE_SUCCEEDED);
        EXPECT_FALSE(BillingSandbox::current().sheetOpen());
    }
}

TEST(BillingAndroid, AnOwnedItemIsRefusedUntilConsumed)
{
    AndroidStore store;
    ASSERT_EQ(store.purchase(PACK1, "Buy")->type(), BillingEvent::PURCHASE_SUCCEEDED);

    // Nothing is pressed this time, since the refusal must come without the player's help.
    auto again = store.purchase(PACK1, "");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->errorId(), BillingEvent::ITEM_ALREADY_OWNED);

    store.billing->consumeItem(PACK1);
    // Consuming takes effect with its answer, not with the call, so the item still counts as owned
    // here.
    EXPECT_TRUE(BillingSandbox::current().owns(PACK1)) << "consumed inside the call";
    store.phone.advance(1000);
    // The first call has used the item up, so this one has nothing to consume and fails. After
    // that the item can be bought again.
    store.billing->consumeItem(PACK1);
    store.phone.advance(1000);
    EXPECT_EQ(store.recorder->take(), (Strings{"CONSUME_SUCCEEDED", "CONSUME_FAILED"}));
    EXPECT_EQ(store.purchase(PACK1, "Buy")->type(), BillingEvent::PURCHASE_SUCCEEDED);
}

TEST(BillingAndroid, OwnedItemsOutliveTheRun)
{
    AndroidStore store;
    ASSERT_EQ(store.purchase(PACK2, "Buy")->type(), BillingEvent::PURCHASE_SUCCEEDED);
    // Restarts the platform on the same phone. The old billing object belongs to the run that
    // ended, so begin() has to follow before any request is made.
    store.phone.start(DeviceKind::Android);
    store.begin();
    auto keeper = make<AndroidStore::Keeper>();
    store.billing->addEventListener(BillingEvent::INVENTORY_LOADED, &keeper.get(), &AndroidStore::Keeper::keep);
    store.billing->loadInventory();
    store.phone.advance(1000);
    ASSERT_TRUE(keeper->last);
    EXPECT_EQ(keeper->last->purchases(), Strings{std::string(PACK2)});
}

// The clock stands at 100 ms when Buy is pressed and at 4100 after the long advance: the 1000 ms
// timer has run, but the store has not answered. The last advance reaches 5100, past the 5000 ms
// latency, and the answer is there.
TEST(BillingAndroid, ALateStoreKeepsTheLoopTurning)
{
    AndroidStore store;
    BillingSandbox::current().setLatency(5000);
    bool ticked = false;
    Loop::current().schedule(1000, nullptr, [&] { ticked = true; });
    store.billing->purchaseItem(PACK1);
    store.phone.advance(100);
    BillingSandbox::current().press("Buy");
    store.phone.advance(4000);
    EXPECT_TRUE(ticked);
    EXPECT_FALSE(store.keeper->last);
    store.phone.advance(1000);
    ASSERT_TRUE(store.keeper->last);
    EXPECT_EQ(store.keeper->last->type(), BillingEvent::PURCHASE_SUCCEEDED);
}

TEST(BillingSandbox, APlayerBuysWithAFinger)
{
    AndroidStore store;
    store.billing->purchaseItem(PACK2);
    store.phone.advance(100);
    // Taps the real button on the system stage instead of calling press(), so the sheet's layout
    // and hit testing are covered too.
    DisplayObject* buy = findNamed(store.phone.platform->systemStage(), "Buy");
    ASSERT_NE(buy, nullptr);
    tap(*store.phone.platform, *buy);
    store.phone.advance(1000);
    ASSERT_TRUE(store.keeper->last);
    EXPECT_EQ(store.keeper->last->type(), BillingEvent::PURCHASE_SUCCEEDED);
    EXPECT_FALSE(BillingSandbox::current().sheetOpen());
}

TEST(BillingSandbox, TheSheetIsModalAndAnswersOnlyItsButtons)
{
    AndroidStore store;
    Stage& system = store.phone.platform->systemStage();
    EXPECT_EQ(system.numChildren(), 0);
    store.billing->purchaseItem(PACK1);
    store.phone.advance(100);
    EXPECT_TRUE(BillingSandbox::current().sheetOpen());
    EXPECT_GT(system.numChildren(), 0);
    // An unknown label throws and leaves the sheet open, so Cancel can still be pressed on the
    // next line.
    EXPECT_THROW(BillingSandbox::current().press("Pay twice"), std::exception);
    BillingSandbox::current().press("Cancel");
    store.phone.advance(1000);
    // The closed sheet must leave nothing behind on the system stage, because whatever stays there
    // keeps input from the game.
    EXPECT_EQ(system.numChildren(), 0);
}

// The iOS counterpart needs no key and no start step: the store takes requests as soon as it is
// created. The phone is declared before it because create() gives a store only while an iOS
// platform is running.
struct IosStore {
    IosStore() : phone(DeviceKind::Ios), store(BillingIos::create())
    {
        recorder->listen(*store, {BillingEvent::SK_PURCHASE_SUCCEEDED, BillingEvent::SK_PURCHASE_CANCELLED,
                                  BillingEvent::SK_PURCHASE_DEFERRED, BillingEvent::SK_PURCHASE_FAILED,
                                  BillingEvent::TRANSACTIONS_RESTORED, BillingEvent::TRANSACTION_RESTORE_FAILED,
                                  BillingEvent::PRODUCT_DETAILS_LOADED, BillingEvent::PRODUCT_DETAILS_FAILED});
    }
    Phone phone;
    RefPtr<BillingIos> store;
    Ref<Recorder> recorder = make<Recorder>();
};

TEST(BillingIos, PurchaseAnswersFollowThePlayersChoice)
{
    // Each outcome has its own event type here, so the type alone tells them apart and no error id
    // is compared.
    enum class Script { None, Refuse, Defer };
    struct Case {
        std::string_view press;
        Script script;
        std::string_view answer;
    } cases[] = {
        {"Buy", Script::None, BillingEvent::SK_PURCHASE_SUCCEEDED},
        {"Cancel", Script::None, BillingEvent::SK_PURCHASE_CANCELLED},
        {"Buy", Script::Refuse, BillingEvent::SK_PURCHASE_FAILED},
        {"Buy", Script::Defer, BillingEvent::SK_PURCHASE_DEFERRED},
    };
    for (const Case& c : cases) {
        IosStore ios;
        ASSERT_TRUE(ios.store->isStoreAvailable());
        // Refusals and deferrals are set up before the purchase they are meant for.
        if (c.script == Script::Refuse)
            BillingSandbox::current().refuseNext(BillingSandbox::Request::Purchase);
        if (c.script == Script::Defer)
            BillingSandbox::current().deferNextPurchase();
        ios.store->purchaseProduct(PACK1, 1);
        ios.phone.advance(100);
        BillingSandbox::current().press(c.press);
        // Pressing the button does not answer by itself; the event follows once time has passed.
        EXPECT_TRUE(ios.recorder->heard.empty());
        ios.phone.advance(1000);
        EXPECT_EQ(ios.recorder->take(), Strings{std::string(c.answer)});
    }
}

TEST(BillingIos, RestoreReturnsWhatIsNotUsedUp)
{
    IosStore ios;
    BillingSandbox& sandbox = BillingSandbox::current();
    auto catalogue = sandbox.catalogue();
    // The list is a copy, so the new item counts only after setCatalogue(). With its last field
    // false it stays owned once bought, while PACK1 does not.
    catalogue.push_back({"com.example.levels", "All levels", "Every level open", 2.99, "$2.99", false});
    sandbox.setCatalogue(catalogue);
    for (std::string_view id : {PACK1, std::string_view("com.example.levels")}) {
        ios.store->purchaseProduct(id, 1);
        ios.phone.advance(100);
        sandbox.press("Buy");
        ios.phone.advance(1000);
    }
    // Drops the two purchase answers, which would otherwise be mixed up with the events of the
    // restore.
    ios.recorder->take();
    ios.store->restoreTransactions();
    ios.phone.advance(1000);
    // A restored item is reported as a purchase, and a closing event follows. Two items were
    // bought but only one is still owned, hence a single skPurchaseSucceeded.
    EXPECT_EQ(ios.recorder->take(), (Strings{"skPurchaseSucceeded", "skTransactionsRestored"}));
    EXPECT_EQ(sandbox.owned(), Strings{"com.example.levels"});

    sandbox.refuseNext(BillingSandbox::Request::Restore);
    ios.store->restoreTransactions();
    ios.phone.advance(1000);
    EXPECT_EQ(ios.recorder->take(), Strings{"skTransactionRestoreFailed"});
}

TEST(BillingIos, AStoreWithoutPaymentsRefusesToSell)
{
    IosStore ios;
    BillingSandbox::current().setStoreAvailable(false);
    EXPECT_FALSE(ios.store->isStoreAvailable());
    // With payments off the request is still answered, by a failure event and without a sheet.
    ios.store->purchaseProduct(PACK1, 1);
    ios.phone.advance(1000);
    EXPECT_FALSE(BillingSandbox::current().sheetOpen());
    EXPECT_EQ(ios.recorder->take(), Strings{"skPurchaseFailed"});
}

TEST(Billing, NeitherStoreExistsOnTheDesktop)
{
    Phone desktop(DeviceKind::Desktop);
    EXPECT_FALSE(BillingAndroid::isSupported());
    EXPECT_FALSE(BillingIos::isSupported());
    // On a device of the wrong kind create() returns null, so callers have to test the result
    // before using it.
    EXPECT_FALSE(BillingAndroid::create());
    EXPECT_FALSE(BillingIos::create());
    // The same object restarted as an iOS phone now offers the iOS store: support depends on the
    // running platform, not on the build.
    desktop.start(DeviceKind::Ios);
    EXPECT_FALSE(BillingAndroid::create());
    EXPECT_TRUE(BillingIos::create());
}

} // namespace
} // namespace platform::testing
