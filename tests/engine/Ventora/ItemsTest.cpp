/*
 * Exercises the action table of a clickable room item: how actions are added, looked up, run,
 * announced, removed, saved and registered under an id. The fixture connects an Engineer to the
 * room, so a click travels as a USE event from the item through the room and back into execute
 * with no inventory item. A tap records the CREATE and USE events. Functions made by noting write
 * a line to the log, and the tests read that log to see which function ran and with what
 * arguments.
 */
#include "engine/Ventora/Dialog.h"
#include "engine/Ventora/LookItem.h"
#include "engine/Ventora/PickupItem.h"
#include "engine/Ventora/UseItem.h"
#include "engine/Ventora/events/ItemEvent.h"
#include "engine/Ventora/events/UseEvent.h"
#include "engine/lexora/LangController.h"
#include "engine/lexora/LangTestTables.h"
#include "engine/support/DialogGraphics.h"
#include "engine/support/RoomGraphics.h"
#include "engine/support/Thrown.h"

#include "platform/display/Stage.h"

using com::quorvane::display::FuncObject;
using com::quorvane::utils::FunctionReference;
using com::quorvane::Ventora::Item;
using com::quorvane::Ventora::UseItem;
using com::quorvane::Ventora::events::ItemEvent;
using com::quorvane::Ventora::events::UseEvent;
using enginetest::note;
using enginetest::thrown;
using platform::Value;
using Lines = std::vector<std::string>;

namespace {

/// Inventory item classes are editor graphics without a package; only their keys matter here.
const platform::Class& invClass(const std::string& name)
{
    // The registry is global and refuses no second test asking for the same name here, because the
    // lookup comes first. It also keeps the pointer for a name constant, which the table lookups
    // by class depend on.
    if (const platform::Class* c = platform::ClassRegistry::global().find(name))
        return *c;
    return platform::ClassRegistry::global().add(name, &platform::Sprite::staticClass());
}

/// Calls `execute` on each use event the room relays, as the engine does.
struct Engineer : platform::Object {
    void onUse(ItemEvent& e)
    {
        // The cast yields null for an item that is not a UseItem, and such an event is skipped. A
        // null argument to execute selects the plain-click action, stored under the null key.
        if (auto* item = dynamic_cast<UseItem*>(e.item()))
            item->execute(nullptr);
    }
};

// Builds an action that logs its tag, the argument count and, if the first argument is an Item,
// that item's class. Called with the key item and 7, the tag "key" gives "key/2 InvKey_GD"; a
// plain click on "lit" gives "lit/0".
UseItem::Function noting(std::string tag)
{
    // The tag is captured by value because the function stays in an action table after this call
    // has returned.
    return [tag](std::span<const Value> args) {
        std::string line = tag + "/" + std::to_string(args.size());
        // A plain click passes an empty span, so args[0] may be read only after this check.
        if (!args.empty())
            if (auto* item = args[0].as<Item>())
                line += " " + item->itemClass()->simpleName();
        note(line);
        return Value();
    };
}

struct ItemsTest : enginetest::RoomFixture {
    // Held for the life of the fixture, since the listener below is registered with this object's
    // address.
    platform::Ref<Engineer> engineer = platform::make<Engineer>();
    const platform::Class* lampClass = &enginetest::lampGraphic();
    const platform::Class* key = &invClass("InvKey_GD");
    const platform::Class* coin = &invClass("InvCoin_GD");

    ItemsTest()
    {
        den().addEventListener(ItemEvent::USE, &engineer.get(), &Engineer::onUse);
        tap->watch(den(), {UseEvent::CREATE, ItemEvent::USE});
    }
    // Creates the lamp on the first call and finds the same one in the room afterwards, so a test
    // can call this repeatedly and keep adding to one table.
    UseItem& lamp()
    {
        if (auto* item = den().getUseItem(lampClass))
            return *item;
        return den().createUseItem(lampClass, false, {}, nullptr, platform::Point{300, 300});
    }
    // Makes an item that sits on no screen and has just the class that execute looks up. The
    // returned pointer keeps it alive; in a call such as execute(inventoryItem(key).get()) the
    // temporary lasts until that whole statement ends.
    platform::RefPtr<Item> inventoryItem(const platform::Class* c)
    {
        auto item = platform::make<Item>(nullptr);
        item->setActorClass(c);
        return platform::RefPtr<Item>(item.operator->());
    }
    // The tap also holds CREATE events, so the total size of seen would be too high.
    std::size_t uses() const
    {
        return std::count_if(tap->seen.begin(), tap->seen.end(),
                             [](const auto& e) { return e->type() == ItemEvent::USE; });
    }
};

} // namespace

TEST_F(ItemsTest, AnItemIsClickableOnlyOnceItsScreenRegistersIt)
{
    auto loose = platform::make<UseItem>(lampClass);
    // Being a child puts the item on display but does not register it with the room, so the click
    // below goes unheard.
    den().addChild(*loose);
    loose->updateLocation(platform::Point{400, 300});
    click(*loose);
    EXPECT_FALSE(loose->buttonMode());
    EXPECT_EQ(traces.count("Warning: no useFuction"), 0) << "the click is not heard";

    den().createItem(*loose, platform::Point{400, 300});
    EXPECT_TRUE(loose->buttonMode());
    // The click is now heard, but with no action in the table it ends in a trace before a USE
    // event is sent.
    click(*loose);
    EXPECT_EQ(traces.count("Warning: no useFuction for UseItem: [class Lamp_GD]"), 1);
    EXPECT_EQ(uses(), 0u) << "an item without actions sends nothing";
}

TEST_F(ItemsTest, APlainClickRunsItsFunctionOnceWithNoArgumentsUntilDummyReplacesIt)
{
    lamp().addAction(noting("lit"));
    auto* announced = tap->last<UseEvent>();
    ASSERT_NE(announced, nullptr);
    EXPECT_EQ(announced->screenItemClass(), lampClass);
    // A null inventory class in the announcement goes with an action for a plain click.
    EXPECT_EQ(announced->inventoryItemClass(), nullptr);
    EXPECT_TRUE(announced->screens().empty());

    click(lamp());
    click(lamp());
    EXPECT_EQ(log, (Lines{"lit/0", "lit/0"}));
    // DUMMY takes the place of "lit" under the same null key. It still counts as an action, so the
    // third click raises the USE count to 3 while the log stays at 2 lines.
    lamp().addAction(UseItem::DUMMY());
    click(lamp());
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(uses(), 3u);
}

TEST_F(ItemsTest, AddActionChainsOnTheSameItem)
{
    auto& chest = den().createUseItem(&enginetest::chestGraphic());
    // Both calls return the item itself, which is what lets them be chained in one expression.
    auto& same = chest.addAction(noting("open")).playAnim(2);
    EXPECT_EQ(&same, &chest);
    EXPECT_EQ(chest.currentFrame(), 2u);
    EXPECT_TRUE(chest.useFunctions()->at(nullptr));
}

TEST_F(ItemsTest, ATextIsAMethodOfTheScreenOrALanguageKeyOrAnError)
{
    lamp().addAction("lightOn");
    lamp().execute(nullptr);
    EXPECT_EQ(log, (Lines{"lightOn/0"}));

    // A text is resolved when it is added, not when it runs: "dim" is neither a method of the room
    // nor a known language key at this point, so addAction itself throws.
    EXPECT_EQ(thrown([&] { lamp().addAction("dim"); }),
              "Can't find function 'dim' inside object [Den], make sure function exists and PUBLIC, also couldn't "
              "find it inside the language string codes.");

    // With "dim" in the language table the same addAction call succeeds, and the action becomes a
    // dialog showing the translated text.
    enginetest::TableClass table("test::DenLang", {{"dim", "It will not dim."}});
    com::quorvane::lexora::LangController::setLang(table.cls());
    lamp().addAction("dim");
    com::quorvane::Ventora::Dialog::init(platform.stage(), &enginetest::dialogGraphic());
    lamp().execute(nullptr);
    ASSERT_NE(den().dialog(), nullptr);
    EXPECT_EQ(den().dialog()->txt().text(), "It will not dim.");
}

TEST_F(ItemsTest, InventoryPairsAreStoredUnderTheirClassAndAnnounced)
{
    // One pair with the key it should get in the table and the inventory class its event should
    // carry. The two differ for the fallback, which is stored under allItemsKey but announced as
    // null, so that field alone does not tell a fallback from a plain-click action.
    struct Case {
        const char* what;
        UseItem::InvAction pair;
        const platform::Class* stored;
        const platform::Class* announced;
    };
    std::vector<Case> cases{
        {"class and function", UseItem::invAction(key, noting("key")), key, key},
        {"fallback", UseItem::invAction(UseItem::ALL_ITEMS, noting("any")), &UseItem::allItemsKey(), nullptr},
        {"function object", UseItem::invAction(coin, FuncObject{noting("coin")}), coin, coin},
    };
    for (auto& c : cases) {
        lamp().addAction(c.pair);
        EXPECT_TRUE(lamp().useFunctions()->at(c.stored)) << c.what;
        EXPECT_EQ(tap->last<UseEvent>()->inventoryItemClass(), c.announced) << c.what;
    }
    EXPECT_FALSE(lamp().useFunctions()->contains(nullptr)) << "no plain-click action was set";

    // The key's function gets the item and the 7, two arguments; the coin's gets the item alone.
    // The rope has no entry, so the fallback runs, and the 7 passed with it is dropped.
    lamp().execute(inventoryItem(key).get(), {Value(7)});
    lamp().execute(inventoryItem(coin).get());
    lamp().execute(inventoryItem(&invClass("InvRope_GD")).get(), {Value(7)});
    EXPECT_EQ(log, (Lines{"key/2 InvKey_GD", "coin/1 InvCoin_GD", "any/1 InvRope_GD"}))
        << "the fallback gets the inventory item alone";
}

TEST_F(ItemsTest, AnInventoryPairOfANonInventoryClassIsWarnedAbout)
{
    // The class name is checked while the pair is built, so the warning appears without the pair
    // being added to an item.
    UseItem::invAction(lampClass, noting("x"));
    UseItem::invAction(UseItem::ALL_ITEMS, noting("x"));
    UseItem::invAction(key, noting("x"));
    EXPECT_EQ(traces.count("Warning: [class Lamp_GD] does not start with 'Inv' and possibly isn't an inventory item "
                           "class"),
              1);
    // Counting the bare prefix as well shows that neither the fallback nor the Inv class added a
    // second warning.
    EXPECT_EQ(traces.count("Warning: "), 1);
}

TEST_F(ItemsTest, MisusedActionsThrow)
{
    EXPECT_EQ(thrown([&] { lamp().addAction(UseItem::ALL_ITEMS); }),
              "The use of the 'UseItem.ALL_ITEMS' fallback should be made within a 'UseItem.invAction'");
    // This has to run before the first addAction: an item that never had actions gives this
    // message, while one with a table but no matching entry gives the "not found" messages below.
    EXPECT_EQ(thrown([&] { lamp().removeAction(); }), "No useActions were created for item: [class Lamp_GD]");
    lamp().addAction(noting("lit"));
    EXPECT_EQ(thrown([&] { lamp().removeAction(key); }),
              "useAction for item: [class Lamp_GD] + item: [class InvKey_GD] not found");
    EXPECT_EQ(thrown([&] { lamp().removeAction(UseItem::ALL_ITEMS); }),
              "useAction for item: [class Lamp_GD] + item: *ALL_ITEMS* not found");
    auto detached = platform::make<UseItem>(lampClass);
    // The thrown helper returns "(nothing thrown)" when no exception came, so this accepts
    // whatever error an item outside a room raises.
    EXPECT_NE(thrown([&] { detached->addAction(noting("x")); }), "(nothing thrown)");
}

TEST_F(ItemsTest, ARemovedActionStillSendsTheUseButFindsNothing)
{
    lamp().addAction(noting("lit")).removeAction();
    EXPECT_TRUE(lamp().useFunctions()->contains(nullptr)) << "the key stays";
    // The remaining key is enough for the click to send its USE event, unlike an item that never
    // had actions. execute then finds no function under the key and traces instead.
    click(lamp());
    EXPECT_EQ(uses(), 1u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(traces.count("warning: A screenItem/inventoryItem action function is required for screenItemClass: "
                           "[class Lamp_GD] + inventoryItemClas: null"),
              1);
}

TEST_F(ItemsTest, DialogActionsAreBuiltAnnouncedAndOpenThroughTheScreen)
{
    com::quorvane::Ventora::Dialog::init(platform.stage(), &enginetest::dialogGraphic(), nullptr, {}, true);
    // Reads the open dialog's text and removes the dialog, so each step starts without one left by
    // the step before. The "(no dialog)" result keeps a missing dialog apart from an empty text.
    auto shown = [&] {
        auto* d = den().dialog();
        std::string text = d ? d->txt().text().value_or("") : "(no dialog)";
        den().removeDialog();
        return text;
    };
    auto actor = platform::make<platform::Sprite>();
    lamp().addAction(UseItem::dialogAction("lamp_hot", actor, noting("anim")));
    EXPECT_EQ(tap->last<UseEvent>()->screenItemClass(), lampClass);
    lamp().execute(nullptr);
    EXPECT_EQ(log, (Lines{"anim/0"})) << "the animation starts before the dialog";
    EXPECT_EQ(shown(), "lamp_hot");

    // A dialog action can also be the second half of an inventory pair, and it is then announced
    // under that inventory class.
    lamp().addAction(UseItem::invAction(key, UseItem::dialogAction("lamp_key")));
    EXPECT_EQ(tap->last<UseEvent>()->inventoryItemClass(), key);
    lamp().execute(inventoryItem(key).get());
    EXPECT_EQ(shown(), "lamp_key");

    // The lamp has a plain action and one for the key, but neither an entry for the coin nor a
    // fallback, so using the coin brings up this text.
    UseItem::setNotWork(platform::Array{Value("not_work")});
    lamp().execute(inventoryItem(coin).get());
    EXPECT_EQ(shown(), "not_work");
}

TEST_F(ItemsTest, TheActionTableIsSavedAndReadBack)
{
    lamp().addAction(noting("lit")).addAction(UseItem::invAction(key, noting("key")));
    lamp().addAction(UseItem::invAction(UseItem::ALL_ITEMS, noting("any")));
    platform::Record saved = lamp().getSavedState();
    const platform::Record& table = saved.find("_useFunctions")->asRecord();
    std::vector<std::string> keys;
    for (const auto& [name, value] : table.fields)
        keys.push_back(name);
    // Sorting makes the comparison independent of field order. By character code '*' (42) comes
    // before '[' (91) and 'n' (110), which gives the order expected below.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (Lines{"*ALL_ITEMS*", "[class InvKey_GD]", "null"}));
    EXPECT_EQ(saved.find("itemType")->asString(), "com.quorvane.Ventora::UseItem");

    // The copy is in no room, where addAction would throw, yet loading fills its table. The coin
    // has no entry of its own and so reaches the restored fallback.
    auto copy = platform::make<UseItem>(lampClass);
    copy->loadSavedState(saved);
    copy->execute(nullptr);
    copy->execute(inventoryItem(key).get());
    copy->execute(inventoryItem(coin).get());
    EXPECT_EQ(log, (Lines{"lit/0", "key/1 InvKey_GD", "any/1 InvCoin_GD"}));
}

TEST_F(ItemsTest, RegisteringAnActionLeavesTheTableAsItWas)
{
    lamp().addAction(noting("lit"));
    // Taken after the first addAction, whose announcement must not count towards the one expected
    // from registering.
    std::size_t announcements = tap->seen.size();
    lamp().registerActionReference(UseItem::invAction(key, noting("key")), "den.lamp.key");
    EXPECT_FALSE(lamp().useFunctions()->contains(key));
    EXPECT_EQ(tap->seen.size(), announcements + 1) << "the announcement is part of it";
    // This reference is built from the id alone, so it can be reconstructed only if the function
    // was registered under that id.
    auto stored = platform::make<FunctionReference>("den.lamp.key");
    EXPECT_TRUE(FunctionReference::reconstructFunctionReference(Value(platform::RefPtr<platform::Object>(stored))));

    // The room's version takes the item's class instead of an item. Its result leaves the lamp's
    // table alone until addActionFromRegisteredReference puts the action in.
    UseItem::RegisteredAction action =
        den().registerActionReference(lampClass, UseItem::invAction(coin, noting("coin")), "den.lamp.coin");
    EXPECT_EQ(den().getItem(lampClass), &lamp()) << "the temporary item never enters the registry";
    EXPECT_FALSE(lamp().useFunctions()->contains(coin));
    lamp().addActionFromRegisteredReference(action);
    lamp().execute(inventoryItem(coin).get());
    EXPECT_EQ(log, (Lines{"coin/1 InvCoin_GD"}));
}

TEST_F(ItemsTest, ItemEventsCopyEveryField)
{
    auto& chest = den().createUseItem(&enginetest::chestGraphic());
    auto inv = inventoryItem(key);
    platform::Record pre;
    pre["sound"] = false;
    ItemEvent e(ItemEvent::PICKUP, lampClass, inv.get(), &chest, Value(3), "chest", false, false, Value(pre));
    auto copy = e.clone();
    // Casting to a reference throws if clone returned some other event type, so a wrong type fails
    // the test here.
    auto& c = dynamic_cast<ItemEvent&>(*copy);
    EXPECT_EQ(c.type(), ItemEvent::PICKUP);
    EXPECT_EQ(c.itemClass(), lampClass);
    EXPECT_EQ(c.postItem(), inv.get());
    EXPECT_EQ(c.item(), &chest);
    EXPECT_EQ(c.postClass(), Value(3));
    EXPECT_EQ(c.name(), "chest");
    EXPECT_FALSE(c.center());
    EXPECT_FALSE(c.usePopupClass());
    EXPECT_TRUE(c.preAnim().isRecord());
    EXPECT_TRUE(c.toString().starts_with("[ItemEvent type=\"com_quorvane_ventora_events_itemevent_pickup\" "
                                         "itemClass=[class Lamp_GD] postItem="))
        << c.toString();

    UseEvent u(UseEvent::CREATE, lampClass, key, {&enginetest::RoomA::staticClass()});
    auto uc = u.clone();
    auto& ucopy = dynamic_cast<UseEvent&>(*uc);
    EXPECT_EQ(ucopy.inventoryItemClass(), key);
    EXPECT_EQ(ucopy.screens(), UseEvent::Screens{&enginetest::RoomA::staticClass()});
}
