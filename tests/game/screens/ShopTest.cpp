// The shop played by taps on simulated phones: its texts from the store or from its own table,
// a pack bought, credited and consumed, and what happens when the store or the player says no.

#include "ScreensLaunch.h"

#include "engine/utils/SaveSystem.h"
#include "game/registry/ENUM.h"
#include "game/screens/Purchasescreen.h"
#include "game/screens/ShopTable.h"
#include "platform/services/BillingSandbox.h"
#include "platform/services/Mediation.h"
#include "platform/services/MediationSandbox.h"
#include "platform/services/NativeAlert.h"

#include <gtest/gtest.h>

namespace screentest {
namespace {

using platform::BillingProduct;
using platform::BillingSandbox;
using Runequay::ENUM;
using Runequay::Purchasescreen;
using Runequay::screens::ShopTable;

BillingSandbox& store() { return BillingSandbox::current(); }

struct ShopGame : Launch {
    // The shop is a panel of the HUD, so a game has to be running before it can be opened.
    explicit ShopGame(platform::DeviceKind kind = platform::DeviceKind::Android) : Launch(kind) { play(); }

    /// Opens the shop and waits for the store's answer.
    Purchasescreen& openShop()
    {
        open(Purchasescreen::staticClass());
        // Waits just past the store's latency, so on return the rows hold their final texts,
        // whether the store answered or refused.
        p.advance(store().latency() + 20);
        Purchasescreen* shop = panel<Purchasescreen>();
        if (!shop)
            throw std::runtime_error("the shop did not open");
        return *shop;
    }
    // Call it while the shop is open and its rows are in: the panel and the row are used directly,
    // without a null check.
    platform::DisplayObject& row(int i) { return *panel<Purchasescreen>()->getInner("btn" + std::to_string(i)); }
    // Joins the three fields into one string, so one comparison covers the row. An empty bonus
    // leaves the last separator standing, as in "20 | FREE | ".
    std::string texts(int i)
    {
        platform::DisplayObject& r = row(i);
        return rowText(r, "desctxt") + " | " + rowText(r, "pricetxt") + " | " + rowText(r, "extratxt");
    }
    void buy(int i)
    {
        tap(row(i));
        p.advance(20);
    }
    // Three latencies leave time for answers that follow one another, such as the purchase and
    // then the consuming of the pack.
    void answerStore(std::string_view button)
    {
        store().press(button);
        p.advance(3 * store().latency() + 50);
    }
};

// The table's bonuses agree with 300 diamonds for each whole dollar, cut down to whole percents:
// $6.99 taken as 7 makes 2100, and 3000 is 42.8% more, shown as 42%. For $3.99 taken as 4 it is
// 1200 against 1500, exactly 25%.
TEST(ShopTexts, TheTableOwnBonusesGoAgainstThreeHundredADollarAndTheStoresAgainstItsCheapestPack)
{
    ShopTable::Texts builtIn = ShopTable::builtInTexts("FREE");
    const char* expected[][3] = {{"20", "FREE", ""},
                                 {"300", "$0.99", ""},
                                 {"600", "$1.99", ""},
                                 {"1500", "$3.99", "25% EXTRA!"},
                                 {"3000", "$6.99", "42% EXTRA!"}};
    // value_or turns an absent text into "", so an absent bonus and an empty one both pass here.
    for (std::size_t i = 0; i < ShopTable::ROWS; ++i) {
        EXPECT_EQ(builtIn[i].desc.value_or(""), expected[i][0]) << i;
        EXPECT_EQ(builtIn[i].price.value_or(""), expected[i][1]) << i;
        EXPECT_EQ(builtIn[i].extra.value_or(""), expected[i][2]) << i;
    }

    auto record = [](std::string id, platform::Value desc, platform::Value price) {
        platform::Record r;
        r["id"] = std::move(id);
        r["desc"] = std::move(desc);
        r["price"] = std::move(price);
        return platform::Value(std::move(r));
    };
    // Numbers for texts give bonuses; a price with its currency sign, or a word, gives none.
    platform::Array numeric{record("com.tandrel.runequay.gempackage1", 300, 0.99),
                            record("com.tandrel.runequay.gempackage2", "600", "1.99"),
                            record("com.tandrel.runequay.gempackage3", 1500, 3.99),
                            record("com.tandrel.runequay.gempackage4", 3000, "$6.99")};
    ShopTable::Texts fromStore = ShopTable::storeTexts(ShopTable::sortByPrice(numeric));
    // The free row is not among the store's products, so it gets no texts and keeps the ones drawn
    // in its graphic.
    EXPECT_FALSE(fromStore[0].desc || fromStore[0].price || fromStore[0].extra);
    // The cheapest pack is the measure for the others, so it has no bonus of its own.
    EXPECT_FALSE(fromStore[1].extra);
    // 600 for 1.99 is about 301 a dollar, less than the 303 of the cheapest pack, so there is
    // nothing extra to announce.
    EXPECT_FALSE(fromStore[2].extra);
    // 300 for 0.99 is 303 whole diamonds a dollar and 1500 for 3.99 is 375, which is 23.7% more
    // and is shown as 23%.
    EXPECT_EQ(fromStore[3].extra.value_or(""), "23% EXTRA!");
    EXPECT_FALSE(fromStore[4].extra);
    EXPECT_EQ(fromStore[4].price.value_or(""), "$6.99");
}

TEST(Shop, SitsInTheMiddleOfTheScreenAtAnyWidth)
{
    // On a 720 high screen the design of 1280 by 960 overflows at width 1280 and fits exactly at
    // 960, so both cases of vertical placing are covered.
    for (int width : {1280, 960}) {
        Launch game(platform::DeviceKind::Desktop, width, 720);
        game.play();
        game.open(Purchasescreen::staticClass());
        platform::Rectangle shown = game.panel<Purchasescreen>()->getBounds(nullptr);
        EXPECT_NEAR(shown.y + shown.height / 2, 720 / 2, 1) << width;
    }
}

TEST(Shop, StorePricesShowAfterTheBusyWheelAndABoughtPackIsCreditedConsumedAndClosesTheShop)
{
    ShopGame game;
    // Uses open and not openShop, because the state before the store's answer is what gets checked
    // first.
    game.open(Purchasescreen::staticClass());
    EXPECT_TRUE(game.busyShown());
    EXPECT_FALSE(game.shown("btn1"));
    EXPECT_FALSE(game.shown("closebtn"));
    game.p.advance(store().latency() + 20);
    EXPECT_FALSE(game.busyShown());
    EXPECT_EQ(game.texts(0), "20 | FREE | ");
    // No bonus here, since the store's description is a sentence and not a bare number.
    EXPECT_EQ(game.texts(2), "A bag of 600 diamonds | $1.99 | ");

    unsigned before = ENUM::diamonds();
    game.buy(4);
    EXPECT_TRUE(game.busyShown());
    game.answerStore("Buy");
    EXPECT_EQ(ENUM::diamonds(), before + 3000);
    // One entry holding the amount added, not the new total: the counter was told exactly once.
    EXPECT_EQ(game.hud()->shownChanges, std::vector<int>{3000});
    // A consumed pack is no longer owned, which is what lets the player buy it again.
    EXPECT_FALSE(store().owns("com.tandrel.runequay.gempackage4"));
    EXPECT_FALSE(game.panel<Purchasescreen>());
    EXPECT_FALSE(game.busyShown());

    // The store's answer is kept: the next shop shows it at once.
    game.open(Purchasescreen::staticClass());
    EXPECT_FALSE(game.busyShown());
    EXPECT_EQ(game.texts(3), "A chest of 1500 diamonds | $3.99 | ");
}

TEST(Shop, APackPaidForWhileThePlayerLeftTheGameIsStillCreditedSavedAndConsumed)
{
    ShopGame game;
    game.openShop();
    unsigned before = ENUM::diamonds();
    // Set after the shop has opened, so that only the purchase is slow. Buying, quitting and
    // playing again take about 2020 ms, so the answer at 4000 arrives when the new game is already
    // running.
    store().setLatency(4000);
    game.buy(3);
    // The player pays; while the store answers, the game is left and a new one started.
    store().press("Buy");
    game.quitToMenu();
    ASSERT_TRUE(game.menuShown());
    game.play();
    // Time for two slow answers in a row, the purchase and the consuming.
    game.p.advance(2 * 4000);
    EXPECT_EQ(ENUM::diamonds(), before + 1500);
    EXPECT_FALSE(store().owns("com.tandrel.runequay.gempackage3"));
    EXPECT_TRUE(game.hud()->shownChanges.empty()) << "the new game's counter was not told of the old shop's pack";

    // The credit is in the file: a new run starts with it.
    ENUM::hardReset();
    // Loading after the reset makes the check below depend on what was saved and not on the credit
    // still held in memory.
    com::quorvane::utils::SaveSystem::load();
    EXPECT_EQ(ENUM::diamonds(), before + 1500);
}

TEST(Shop, ARowSellsItsOwnPackWhenTheStoreOmitsOrReordersProducts)
{
    ShopGame game;
    // The store lists pack 3 below pack 1 and has no pack 2.
    std::vector<BillingProduct> catalogue = store().catalogue();
    // Index 2 is pack 3 only as long as pack 2 is still in the list, so the price is changed
    // before the erase.
    catalogue[2].priceText = "$0.49";
    catalogue.erase(catalogue.begin() + 1);
    store().setCatalogue(catalogue);

    game.openShop();
    EXPECT_EQ(game.texts(1), "A pouch of 300 diamonds | $0.99 | ");
    // The row of the missing pack keeps its drawn texts and does not take over those of the pack
    // after it.
    EXPECT_EQ(game.texts(2), "drawn | drawn | ");
    // At $0.49 this pack is now cheaper than pack 1, yet it stays in row 3: the row goes by the
    // product, not by its rank in price.
    EXPECT_EQ(game.texts(3), "A chest of 1500 diamonds | $0.49 | ");

    unsigned before = ENUM::diamonds();
    game.buy(3);
    game.answerStore("Buy");
    EXPECT_EQ(ENUM::diamonds(), before + 1500);
}

TEST(Shop, AFailedPurchaseOffersARetryAndOKLeavesTheShopOpenWithNothingCredited)
{
    ShopGame game;
    game.openShop();
    unsigned before = ENUM::diamonds();
    auto& alert = platform::NativeAlert::nativeAlert();

    game.buy(1);
    game.answerStore("Cancel");
    ASSERT_TRUE(alert.alertOpen());
    alert.press("Try Again");
    game.p.advance(20);
    // The retry has to bring the store's sheet up again before the second Cancel can be pressed.
    ASSERT_TRUE(store().sheetOpen());
    game.answerStore("Cancel");
    alert.press("OK");
    game.p.advance(20);
    EXPECT_EQ(ENUM::diamonds(), before);
    EXPECT_FALSE(game.busyShown());
    // Asserted and not just expected, because the second purchase below needs the shop still open.
    ASSERT_TRUE(game.panel<Purchasescreen>());

    // The shop works again.
    game.buy(1);
    game.answerStore("Buy");
    EXPECT_EQ(ENUM::diamonds(), before + 300);
}

TEST(Shop, WithoutTheStoreTheTableTextsShowAndEveryShopAsksAgain)
{
    for (auto kind : {platform::DeviceKind::Android, platform::DeviceKind::Ios}) {
        ShopGame game(kind);
        // Refuses one request for details and no more, so the second shop opened below gets a real
        // answer.
        store().refuseNext(BillingSandbox::Request::Details);
        game.openShop();
        EXPECT_EQ(game.texts(0), "20 | FREE | ");
        EXPECT_EQ(game.texts(1), "300 | $0.99 | ");
        EXPECT_EQ(game.texts(4), "3000 | $6.99 | 42% EXTRA!");
        game.tapShown("closebtn");
        EXPECT_FALSE(game.panel<Purchasescreen>());

        game.open(Purchasescreen::staticClass());
        // A refusal is not kept the way an answer is: the reopened shop is busy again because it
        // asks once more.
        EXPECT_TRUE(game.busyShown());
        game.p.advance(store().latency() + 20);
        // The first words are enough to tell the store's sentence from the table's text, which
        // starts with "300".
        EXPECT_EQ(game.texts(1).substr(0, 7), "A pouch");
    }
}

TEST(Shop, TheFreeRowPaysTwentyForAWatchedVideoAndClosesAndStaysOpenWhenNoVideoComes)
{
    ShopGame game;
    game.openShop();
    platform::MediationSandbox& videos = platform::Mediation::getInstance().sandbox();
    unsigned before = ENUM::diamonds();

    videos.setVideoAvailable(false);
    game.buy(0);
    // Waits past the latency, so the balance is checked after the request has had its answer and
    // not while it is still pending.
    game.p.advance(videos.latency() + 20);
    EXPECT_EQ(ENUM::diamonds(), before);
    ASSERT_TRUE(game.panel<Purchasescreen>());

    videos.setVideoAvailable(true);
    game.buy(0);
    // The wait covers the loading and the full length of the video, so Close is pressed after it
    // has been watched to the end.
    game.p.advance(videos.latency() + platform::MediationSandbox::VIDEO_MS);
    videos.press("Close");
    game.p.advance(20);
    EXPECT_EQ(ENUM::diamonds(), before + 20);
    EXPECT_FALSE(game.panel<Purchasescreen>());
}

} // namespace
} // namespace screentest
