/*
 * Tests inventory items one at a time, outside any bar: how an amount is written into an item's
 * text field and read back, which event each kind sends on a click and when, and what is rebuilt
 * from a saved record. The items come from InventoryItem's factory functions and are put straight
 * on the stage when they need a click. A Heard listener keeps the received types and a copy of the
 * latest event, so that a test can inspect it after the dispatch. The last test drags a bare
 * sprite without any item.
 */
#include "engine/Ventora/DraggableItem.h"
#include "engine/Ventora/InvClickItem.h"
#include "engine/Ventora/InvLookItem.h"
#include "engine/Ventora/InvNavItem.h"
#include "engine/Ventora/InvUseItem.h"
#include "engine/Ventora/Inventory.h"
#include "engine/Ventora/VentoraInventoryClasses.h"
#include "engine/Ventora/events/ItemEvent.h"
#include "engine/display/TextExtend.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/support/HeadlessPlatform.h"
#include "engine/support/InventoryGraphics.h"
#include "engine/support/Thrown.h"
#include "engine/utils/FunctionReference.h"

#include "platform/display/TextField.h"

#include <gtest/gtest.h>

using com::quorvane::display::events::ScreenEvent;
using com::quorvane::utils::FunctionReference;
using com::quorvane::Ventora::DraggableItem;
using com::quorvane::Ventora::InventoryItem;
using com::quorvane::Ventora::events::ItemEvent;
using enginetest::invGraphic;
using platform::Value;

namespace {

// The cast is unchecked, so this is only for items whose graphic has a "txt" field.
std::string fieldText(InventoryItem& item)
{
    return static_cast<platform::TextField*>(item.getInner("txt", true))->text();
}

// Collects events from any number of dispatchers. The list of types is not reset between them, so
// the tests look at its last entry.
struct Heard : platform::Object {
    std::vector<std::string> types;
    // A clone, because the event passed to the handler need not outlive the dispatch.
    std::unique_ptr<platform::Event> last;
    void on(platform::Event& e)
    {
        types.emplace_back(e.type());
        last = e.clone();
    }
    void listen(platform::EventDispatcher& d, std::initializer_list<std::string_view> list)
    {
        for (std::string_view t : list)
            d.addEventListener(t, this, &Heard::on);
    }
};

struct InventoryItemTest : ::testing::Test {
    enginetest::HeadlessPlatform hp;
    // Refers into hp, so it has to be declared after it.
    platform::Platform& p = hp.platform;
    const platform::Class* key = &invGraphic("InvKey_GD");
    platform::Ref<Heard> heard = platform::make<Heard>();

    // Runs before each test body, so the inventory classes are registered before an item is made
    // or a record is rebuilt.
    InventoryItemTest() { com::quorvane::Ventora::registerVentoraInventoryClasses(); }

    /// Puts the item on the stage, clickable, and taps it.
    void click(InventoryItem& item)
    {
        if (!item.stage())
            p.stage().addChild(item);
        item.enable();
        platform::testing::tap(p, item);
    }
};

TEST_F(InventoryItemTest, AmountsAreWrittenWithPrefixAndSuffixAndReadBack)
{
    auto three = InventoryItem::useItem(key, 3, "x");
    // The number is written between prefix and suffix, here "x" and nothing. After removing 2 from
    // 3 the field reads "x1": an amount that drops to 1 is written out, while an item created with
    // 1 leaves the field alone.
    EXPECT_EQ(fieldText(*three), "x3");
    EXPECT_EQ(three->getAmount(), 3u);
    three->removeAmount(2);
    EXPECT_EQ(fieldText(*three), "x1");

    auto one = InventoryItem::useItem(key);
    EXPECT_EQ(fieldText(*one), "?") << "an amount of 1 leaves the drawn field";
    // The field still shows "?", which is no number, yet the amount counts as 1.
    EXPECT_EQ(one->getAmount(), 1u);

    auto framed = InventoryItem::useItem(key, 12, "[", " pcs]");
    EXPECT_EQ(fieldText(*framed), "[12 pcs]");
    // The prefix and suffix do not disturb reading: "[12 pcs]" gives 12.
    EXPECT_EQ(framed->getAmount(), 12u);
    // 12 - 20 would be -8; the amount stops at 0 and does not wrap around as an unsigned number
    // would.
    framed->alterAmount(-20);
    EXPECT_EQ(framed->getAmount(), 0u) << "never below 0";
}

TEST_F(InventoryItemTest, AnItemWithoutAnAmountFieldRefusesAmountOperations)
{
    // The second argument leaves the text field out of the graphic.
    auto plain = InventoryItem::useItem(&invGraphic("InvPlain_GD", false));
    EXPECT_FALSE(plain->isAmounted());
    std::string message = "This inventory item ([class InvPlain_GD]) is a duplicate of an already taken inventory "
                          "item and it does not have a text field to show the item's quantity inside the inventory.";
    // Reading and changing the amount fail alike, with a message that names the graphic. Callers
    // can ask isAmounted() first.
    EXPECT_EQ(enginetest::thrown([&] { (void)plain->getAmount(); }), message);
    EXPECT_EQ(enginetest::thrown([&] { plain->alterAmount(); }), message);
}

TEST_F(InventoryItemTest, LookAndClickItemsSendOnTheNextTurnNavigationAndUseAtOnce)
{
    // Stands for any class a look or navigation item can point to; it is only compared by address
    // here.
    const platform::Class& popup = platform::Sprite::staticClass();
    auto look = InventoryItem::lookItem(&invGraphic("InvNote_GD"), &popup, false, true);
    heard->listen(*look, {ItemEvent::LOOK});
    p.stage().addChild(*look);
    look->enable();
    platform::testing::tap(p, *look);
    ASSERT_EQ(heard->types.size(), 1u);
    // The cast holds because the listener has been attached to the LOOK event alone so far.
    auto& e = static_cast<ItemEvent&>(*heard->last);
    EXPECT_EQ(e.itemClass(), &popup);
    EXPECT_FALSE(e.usePopupClass());
    EXPECT_TRUE(e.center());

    auto nav = InventoryItem::navItem(&invGraphic("InvMap_GD"), &popup);
    heard->listen(*nav, {ScreenEvent::SWITCH_SCREEN});
    p.stage().addChild(*nav);
    nav->enable();
    // The click is dispatched directly and the clock is not moved. An event that waited for the
    // next turn would therefore still be missing at the check below.
    nav->dispatchEvent(platform::MouseEvent(std::string(platform::MouseEvent::CLICK)));
    EXPECT_EQ(heard->types.back(), ScreenEvent::SWITCH_SCREEN) << "sent during the click";
    EXPECT_EQ(static_cast<ScreenEvent&>(*heard->last).screen(), &popup);

    int calls = 0;
    auto clicker = InventoryItem::clickItem(&invGraphic("InvBell_GD"), [&](std::span<const Value>) {
        ++calls;
        return Value();
    });
    heard->listen(*clicker, {ItemEvent::CLICK});
    p.stage().addChild(*clicker);
    clicker->enable();
    clicker->dispatchEvent(platform::MouseEvent(std::string(platform::MouseEvent::CLICK)));
    // The last entry is still the one from the navigation item, so the click item has sent nothing
    // during its click.
    EXPECT_EQ(heard->types.back(), ScreenEvent::SWITCH_SCREEN) << "nothing yet";
    p.advance(1);
    EXPECT_EQ(heard->types.back(), ItemEvent::CLICK);
    // The event carries the callback as a function reference in postClass. It has to be turned
    // back into something callable first, and until this call the counter is still 0.
    FunctionReference::reconstructFunctionReference(static_cast<ItemEvent&>(*heard->last).postClass())({});
    EXPECT_EQ(calls, 1);
}

TEST_F(InventoryItemTest, ClickItemsAreKeyedByTheirGraphicAndRebuiltFromTheirRecord)
{
    const platform::Class* bell = &invGraphic("InvBell_GD");
    std::vector<std::string> log;
    // Captures the log by reference, so a call through the rebuilt item shows up in the same list.
    auto func = [&](std::span<const Value>) {
        log.emplace_back("rang");
        return Value();
    };
    auto item = InventoryItem::clickItem(bell, func, 2);
    // The key is made from the item's kind and its graphic, so a record for the same graphic leads
    // back to the function given here. Two click items on one graphic would share this key.
    EXPECT_EQ(item->func().func(), "clickItem|[class InvBell_GD]");
    platform::Record saved = item->getSavedState();
    EXPECT_EQ(saved.find("itemType")->asString(), "com.quorvane.Ventora::InvClickItem");

    platform::RefPtr<InventoryItem> rebuilt = InventoryItem::recostructFromSave(bell, saved);
    auto* again = dynamic_cast<com::quorvane::Ventora::InvClickItem*>(rebuilt.get());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getAmount(), 2u);
    // Wraps the rebuilt item's reference in a Value, as a click event would carry it, and calls
    // it. One "rang" in the log shows that it reached the original function.
    FunctionReference::reconstructFunctionReference(Value(platform::RefPtr<platform::Object>(&again->func())))({});
    EXPECT_EQ(log, std::vector<std::string>{"rang"});
}

TEST_F(InventoryItemTest, RecordsRebuildTheirKind)
{
    const platform::Class& popup = platform::Sprite::staticClass();
    auto use = InventoryItem::useItem(key, 4);
    platform::RefPtr<InventoryItem> back = InventoryItem::recostructFromSave(key, use->getSavedState());
    ASSERT_TRUE(dynamic_cast<com::quorvane::Ventora::InvUseItem*>(back.get()));
    EXPECT_EQ(fieldText(*back), "4");

    auto look = InventoryItem::lookItem(key, &popup, false, false, &popup);
    back = InventoryItem::recostructFromSave(key, look->getSavedState());
    // Points into the object held by back and is valid only until back is assigned again for the
    // navigation item.
    auto* l = dynamic_cast<com::quorvane::Ventora::InvLookItem*>(back.get());
    ASSERT_TRUE(l);
    EXPECT_EQ(l->lookClass(), &popup);
    EXPECT_FALSE(l->usePopupClass());
    EXPECT_FALSE(l->center());
    EXPECT_EQ(l->overrideGraphicsClass(), &popup);

    auto nav = InventoryItem::navItem(key, &popup);
    back = InventoryItem::recostructFromSave(key, nav->getSavedState());
    ASSERT_TRUE(dynamic_cast<com::quorvane::Ventora::InvNavItem*>(back.get()));

    platform::Record other = use->getSavedState();
    // Inventory is an engine class but no inventory item, so the result is null and not an error.
    // Callers have to check for it.
    other["itemType"] = "com.quorvane.Ventora::Inventory";
    EXPECT_FALSE(InventoryItem::recostructFromSave(key, other));

    platform::Record drawn = use->getSavedState();
    drawn.erase("amount");
    EXPECT_EQ(fieldText(*InventoryItem::recostructFromSave(key, drawn)), "?") << "no amount: the field as drawn";
}

TEST_F(InventoryItemTest, ADraggedPictureHangsBelowRightOfThePointerUntilDropped)
{
    // The holder is offset from the stage's origin, so the test notices if stage and parent
    // coordinates are mixed up.
    auto holder = platform::make<platform::Sprite>();
    holder->setX(100);
    holder->setY(50);
    p.stage().addChild(*holder);
    auto picture = platform::make<platform::Sprite>();
    picture->setX(5);
    picture->setY(6);
    holder->addChild(*picture);
    auto drag = platform::make<DraggableItem>(picture.operator->());

    drag->drag();
    p.pointerMove(300, 200);
    // The pointer at (300, 200) is (200, 150) inside the holder. The picture is placed 10 to the
    // right and 20 below that, at (210, 170).
    EXPECT_EQ(picture->x(), 210);
    EXPECT_EQ(picture->y(), 170);
    // With true the picture returns to where it was before the drag, here (5, 6).
    drag->drop(true);
    EXPECT_EQ(picture->x(), 5);
    EXPECT_EQ(picture->y(), 6);

    drag->drag();
    p.pointerMove(150, 100);
    drag->drop();
    p.pointerMove(400, 400);
    // The pointer at (150, 100) is (50, 50) inside the holder, plus the offset (10, 20) gives (60,
    // 70). The later move to (400, 400) must not change it.
    EXPECT_EQ(picture->x(), 60) << "dropped in place, and no longer following";
    EXPECT_EQ(picture->y(), 70);
}

} // namespace
