/*
 * Follows inventory items from a room through a QuestEngine into its bar and back onto things in
 * the room. The room sends pickup and inventory events, the engine acts on the bar, and taps on
 * bar items select, combine or use them. The fixture prepares a loaded room and a bar, so each
 * test starts with an empty inventory.
 */
#include "engine/Ventora/InteractiveScreen.h"
#include "engine/Ventora/InvUseItem.h"
#include "engine/Ventora/Inventory.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/Ventora/QuestView.h"
#include "engine/Ventora/UseItem.h"
#include "engine/Ventora/VentoraInventoryClasses.h"
#include "engine/Ventora/events/InventoryEvent.h"
#include "engine/Ventora/events/ItemEvent.h"
#include "engine/support/InventoryGraphics.h"
#include "engine/support/TestGraphics.h"

#include "platform/display/Stage.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

using com::quorvane::Ventora::InteractiveScreen;
using com::quorvane::Ventora::Inventory;
using com::quorvane::Ventora::InventoryItem;
using com::quorvane::Ventora::QuestEngine;
using com::quorvane::Ventora::QuestView;
using com::quorvane::Ventora::UseItem;
using com::quorvane::Ventora::events::InventoryEvent;
using com::quorvane::Ventora::events::ItemEvent;
using enginetest::invGraphic;
using platform::Point;
using platform::Value;

namespace {

// Both room classes ask for this graphic whenever one of them is built, so it is looked up first
// and registered only when missing.
const platform::Class& roomGraphic()
{
    if (const platform::Class* c = platform::ClassRegistry::global().find("test::StoreRoomGD"))
        return *c;
    return platform::ClassRegistry::global().add("test::StoreRoomGD", &platform::Sprite::staticClass(),
                                                 [](const platform::Class& self, const Value*) {
                                                     auto sprite = platform::make<platform::Sprite>();
                                                     sprite->graphics().beginFill(0x202020);
                                                     sprite->graphics().drawRect(0, 0, 1280, 720);
                                                     sprite->setObjectClass(self);
                                                     return platform::RefPtr<platform::Object>(sprite);
                                                 });
}

class StoreRoom : public InteractiveScreen {
    PLATFORM_CLASS()
public:
    StoreRoom() : InteractiveScreen(&roomGraphic()) {}
};

// Never loaded here; it serves as the screen that an action asks to be handed.
class Attic : public InteractiveScreen {
    PLATFORM_CLASS()
public:
    Attic() : InteractiveScreen(&roomGraphic()) {}
};

PLATFORM_DEFINE_CLASS(StoreRoom, "test.store::StoreRoom", InteractiveScreen::staticClass())
PLATFORM_DEFINE_CLASS(Attic, "test.store::Attic", InteractiveScreen::staticClass())

struct QuestEngineInventoryTest : ::testing::Test {
    // Declared first, so the platform exists before the engine and the view are made and is
    // destroyed after them.
    platform::Platform platform{platform::testing::fixtureOptions(1280, 720), platform::Platform::Screen::Headless};
    platform::Ref<QuestEngine> engine = platform::make<QuestEngine>();
    platform::Ref<QuestView> view = platform::make<QuestView>();

    QuestEngineInventoryTest()
    {
        // The order follows what each step needs: the engine takes the view, then loads a room
        // into it, and the bar is added last and so ends up on top.
        com::quorvane::Ventora::registerVentoraInventoryClasses();
        platform.stage().addChild(engine->engineView());
        engine->init(*view);
        engine->loadScreen(&StoreRoom::staticClass());
        engine->addInventory(&enginetest::graphicClass("StoreBar_GD", {"bg"}, 0), Point{60, 0}, Point{0, 600});
    }
    // The cast is unchecked and holds as long as StoreRoom is the room in the view.
    StoreRoom& room() { return static_cast<StoreRoom&>(*view->shownScreen()); }
    // Must not be called after REMOVE_INVENTORY, when `engine->inventory()` is null; the test of
    // the removal asks the engine directly for that reason.
    Inventory& bar() { return *engine->inventory(); }
};

TEST_F(QuestEngineInventoryTest, PickupsGoIntoTheBarWhichTheRoomHidesShowsAndRemoves)
{
    EXPECT_EQ(engine->engineView().getChildIndex(bar()), engine->engineView().numChildren() - 1) << "on top";
    auto apple = InventoryItem::useItem(&invGraphic("InvApple_GD"));
    // Sent by the room and not by the engine, so the check also covers the path of the event. The
    // last argument becomes the item's name in the bar.
    room().dispatchEvent(ItemEvent(ItemEvent::PICKUP, nullptr, apple.operator->(), nullptr, {}, "apple"));
    ASSERT_EQ(bar().items().size(), 1u);
    EXPECT_EQ(bar().items()[0]->name(), "apple");

    room().dispatchEvent(InventoryEvent(InventoryEvent::HIDE_INVENTORY));
    EXPECT_FALSE(bar().visible());
    room().dispatchEvent(InventoryEvent(InventoryEvent::SHOW_INVENTORY));
    EXPECT_TRUE(bar().visible());

    // Keeps the bar alive after the engine has dropped it, so that its parent and destroyed state
    // can still be read.
    platform::Ref<Inventory> held(bar());
    room().dispatchEvent(InventoryEvent(InventoryEvent::REMOVE_INVENTORY));
    EXPECT_EQ(engine->inventory(), nullptr);
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_TRUE(held->destroyed());
}

TEST_F(QuestEngineInventoryTest, ACombinationReplacesBothItemsWithItsResult)
{
    auto rope = InventoryItem::useItem(&invGraphic("InvRope2_GD"));
    auto hook = InventoryItem::useItem(&invGraphic("InvHook2_GD"));
    auto grapple = InventoryItem::useItem(&invGraphic("InvGrapple_GD"));
    bar().insert(rope);
    bar().insert(hook);
    // Stored as rope with hook but tapped below as hook, then rope, so the combination has to be
    // found in the reverse order too. Two items go and one comes, which leaves a count of 1.
    engine->createInvActions(rope->itemClass(), hook->itemClass(), grapple.operator->());
    platform::testing::tap(platform, *hook);
    platform::testing::tap(platform, *rope);
    ASSERT_EQ(bar().items().size(), 1u);
    EXPECT_EQ(bar().items()[0].operator->(), grapple.operator->());
    EXPECT_FALSE(Inventory::hasItem(rope->itemClass()));
    EXPECT_EQ(bar().selected(), nullptr) << "cleared on the next turn";
}

TEST_F(QuestEngineInventoryTest, ARoomItemGetsTheSelectedItemAndTheFallbackLeavesThePlainScreens)
{
    const platform::Class& lever = enginetest::graphicClass("StoreLeverGD", {"handle"}, 0);
    std::vector<std::string> calls;
    UseItem& item = room().createUseItem(&lever);
    item.setX(400);
    item.setY(300);
    // Notes how many arguments it receives. One is expected: the Attic it asked for, even though a
    // second action is added to the same item afterwards.
    item.addAction(UseItem::Function([&](std::span<const Value> args) {
                       calls.push_back("plain/" + std::to_string(args.size()));
                       return Value();
                   }),
                   {}, {&Attic::staticClass()});
    // The fallback for whatever bar item is selected. The item arrives as the first argument, so
    // its name can be noted.
    item.addAction(UseItem::invAction(UseItem::ALL_ITEMS, UseItem::Function([&](std::span<const Value> args) {
                                          calls.push_back("any/" + args[0].as<InventoryItem>()->name());
                                          return Value();
                                      })));
    // Nothing is selected in the bar yet, so this tap must run the plain action and not the
    // fallback.
    platform::testing::tap(platform, item);
    EXPECT_EQ(calls, std::vector<std::string>{"plain/1"}) << "the plain action still gets its screen";

    auto coin = InventoryItem::useItem(&invGraphic("InvCoin2_GD"));
    bar().insert(coin, "coin");
    // The tap selects the coin, which turns the next tap on the lever into a use of that coin.
    // Using it clears the selection again.
    platform::testing::tap(platform, *coin);
    ASSERT_EQ(bar().selected(), coin.operator->());
    platform::testing::tap(platform, item);
    EXPECT_EQ(calls.back(), "any/coin");
    EXPECT_EQ(bar().selected(), nullptr);
}

} // namespace
