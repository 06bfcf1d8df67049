/*
 * Drives a room's items through creation, clicking, conversion, saving and teardown, and checks
 * the requests the room sends up as events. Nearly all tests work on the room returned by den(),
 * using clicks and elapsed frames. Results are read from the room's own registry, from the events
 * collected in tap->seen and from the text lines collected in log. A witness listener on the same
 * room also records whether an item was still attached when its event passed. Loading another
 * screen unloads the den, and loading Den again brings the same object back with its items, which
 * the reload tests rely on.
 */
#include "engine/Ventora/InteractiveScreen.h"
#include "engine/Ventora/InvUseItem.h"
#include "engine/Ventora/LookItem.h"
#include "engine/Ventora/PickupItem.h"
#include "engine/Ventora/UseItem.h"
#include "engine/Ventora/VentoraInventoryClasses.h"
#include "engine/Ventora/events/InventoryEvent.h"
#include "engine/Ventora/events/ItemEvent.h"
#include "engine/Ventora/items/SingleClickItem.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/support/InventoryGraphics.h"
#include "engine/support/RoomGraphics.h"
#include "engine/support/Thrown.h"

#include "platform/display/Stage.h"

using com::quorvane::display::GameScreen;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::utils::FunctionReference;
using com::quorvane::Ventora::InteractiveScreen;
using com::quorvane::Ventora::Item;
using com::quorvane::Ventora::LookItem;
using com::quorvane::Ventora::PickupItem;
using com::quorvane::Ventora::UseItem;
using com::quorvane::Ventora::events::InventoryEvent;
using com::quorvane::Ventora::events::ItemEvent;
using com::quorvane::Ventora::items::SingleClickItem;
using enginetest::Den;
using enginetest::note;
using enginetest::thrown;
using platform::Value;
using Lines = std::vector<std::string>;

namespace {

// Items are looked up by the address of their graphic class, so repeated calls must return one and
// the same class object. The conversion test, for instance, calls vaseGraphic() afresh for the
// declaration and for each lookup.
const platform::Class& bellGraphic()
{
    return enginetest::once(
        "test::Bell_GD", []() -> const platform::Class& { return enginetest::graphicClass("Bell_GD", {"bell"}, 0); });
}
const platform::Class& vaseGraphic()
{
    return enginetest::once("test::Vase_GD",
                            []() -> const platform::Class& { return enginetest::actorGraphic("Vase_GD", 2, {}); });
}

/// A single-use item that brings its own graphic.
class Candle : public SingleClickItem {
    PLATFORM_CLASS()
public:
    // A class passed as graphics replaces the candle's own picture; with anything else, such as a
    // null Value, it is drawn as the lamp. The tests use both ways: Candle declared alone, and
    // Candle declared with the bell as override.
    explicit Candle(const Value& graphics)
        : SingleClickItem(graphics.isClass() ? &graphics.asClass() : &enginetest::lampGraphic())
    {}
};

PLATFORM_DEFINE_CLASS(Candle, "test::Candle", SingleClickItem::staticClass())

/// A room that declares a use item too early, and again where rooms should.
class EagerDen : public InteractiveScreen {
    PLATFORM_CLASS()
public:
    EagerDen() : InteractiveScreen(&enginetest::denGraphic())
    {
        // The refused call must not throw out of the constructor, or the room could not be loaded
        // at all. thrown() catches the error and returns its text for the test to read later.
        early = thrown([this] { createUseItem(&enginetest::lampGraphic()); });
        createLookItem(&bellGraphic());
        // The same declaration that was refused above is repeated here once the CREATE event
        // arrives, so the lamp can be found in the registry only if this second call succeeded.
        addEventListener(ScreenEvent::CREATE, this,
                         [this](platform::Event&) { createUseItem(&enginetest::lampGraphic()); });
    }
    // Error text of the early call, or "(nothing thrown)" if the call went through.
    std::string early;
};

PLATFORM_DEFINE_CLASS(EagerDen, "test::EagerDen", InteractiveScreen::staticClass())

/// Records whether the item of each relayed item event was still on its screen.
struct Witness : platform::Object {
    // One entry per event heard, in order of arrival.
    std::vector<bool> attached;
    // An event without an item and an event whose item has already left its parent both count as
    // false.
    void onItem(ItemEvent& e) { attached.push_back(e.item() && e.item()->parent()); }
};

// Wraps a callback that logs one line in a function reference, so that it can be put into a record
// under "func". The key names the reference, so each caller passes its own. The line is captured
// by value because the callback runs long after this function has returned.
platform::Value storedNote(const std::string& key, const std::string& line)
{
    // The RefPtr is built from the raw pointer within the same full expression, while the
    // temporary returned by createFunctionReference is still alive.
    return Value(
        platform::RefPtr<platform::Object>(FunctionReference::createFunctionReference(Value(key),
                                                                                      [line](std::span<const Value>) {
                                                                                          note(line);
                                                                                          return Value();
                                                                                      })
                                               .
                                               operator->()));
}

// Adds three graphics, the witness and a fixed list of watched events to the room fixture.
// GoogleTest makes a new object for each test, so the recorded events start out empty.
struct InteractiveScreenTest : enginetest::RoomFixture {
    const platform::Class* lamp = &enginetest::lampGraphic();
    const platform::Class* chest = &enginetest::chestGraphic();
    const platform::Class* bell = &bellGraphic();
    // Held by the fixture for the whole test, since the room's listeners are bound to this object.
    platform::Ref<Witness> witness = platform::make<Witness>();

    InteractiveScreenTest()
    {
        for (const platform::Class* c : {&EagerDen::staticClass(), &Candle::staticClass()})
            platform::ClassRegistry::global().addStatic(*c);
        // The witness hears only uses and pickups, so look events add no entry to its list.
        for (auto type : {ItemEvent::USE, ItemEvent::PICKUP})
            den().addEventListener(type, &witness.get(), &Witness::onItem);
        // Tests compare types() with exact lists, so adding a type here can make existing
        // comparisons fail.
        tap->watch(den(),
                   {ItemEvent::USE, ItemEvent::PICKUP, ItemEvent::LOOK, ScreenEvent::CLOSE_POPUP,
                    InventoryEvent::HIDE_INVENTORY, InventoryEvent::SHOW_INVENTORY, InventoryEvent::REMOVE_INVENTORY,
                    InventoryEvent::DISABLE_INVENTORY, InventoryEvent::ENABLE_INVENTORY});
    }
    // Copies the types of the watched events in order of arrival. The copies are strings, so the
    // result can be compared directly with Lines.
    std::vector<std::string> types() const
    {
        std::vector<std::string> out;
        for (const auto& e : tap->seen)
            out.push_back(e->type());
        return out;
    }
    // Declares a pickup named "lamp1" on the lamp graphic, differing between calls only in its
    // pre-animation. Because the lamp is also the key, a test that calls this repeatedly counts on
    // the previous pickup having left the room by then.
    PickupItem& pickup(Value preAnim)
    {
        return den().createPickupItem(lamp, nullptr, std::move(preAnim), nullptr, "lamp1", nullptr,
                                      platform::Point{300, 300});
    }
};

} // namespace

TEST_F(InteractiveScreenTest, UseItemsAreDeclaredOnlyFromTheScreensCreationOn)
{
    // The den is no longer the shown screen after this, so the checks below go through the new
    // room and not through den().
    view->loadScreen(&EagerDen::staticClass());
    auto& eager = static_cast<EagerDen&>(*view->shownScreen());
    // Only the start of the message is fixed; the whole text is printed if the check fails.
    EXPECT_TRUE(eager.early.starts_with("Items must be declared only in the screen's creation step")) << eager.early;
    EXPECT_TRUE(eager.itemExists(bell)) << "look items have no such check";
    EXPECT_TRUE(eager.itemExists(lamp)) << "the base counts as created before the room's own handler runs";
}

TEST_F(InteractiveScreenTest, UseItemsAreKeyedShownAndRegisteredAsActorsByTheirFrame)
{
    // One value for the animation argument, with the frame the item should stand on and whether
    // the room should also list it as an actor.
    struct Case {
        Value anim;
        unsigned frame;
        bool actor;
    };
    // The argument carries two decisions. false gives a plain item on frame 1, true gives an actor
    // on frame 1, and a number such as 3 gives an actor on that frame.
    for (const Case& c : {Case{false, 1, false}, Case{true, 1, true}, Case{3, 3, true}}) {
        auto& item = den().createUseItem(chest, c.anim);
        SCOPED_TRACE(c.anim.toText());
        EXPECT_EQ(den().getItem(chest), &item);
        EXPECT_EQ(item.objectClass().name(), "com.quorvane.Ventora::UseItem");
        EXPECT_EQ(item.currentFrame(), c.frame);
        // The comparison works in both directions: for false, the actor lookup must not return the
        // item.
        EXPECT_EQ(den().getActor(chest) == &item, c.actor);
        if (c.actor) {
            // Even for true the idle animation is stored as the number 1, not as the boolean that
            // was passed.
            EXPECT_EQ(item.idleAnim(), Value(c.frame));
        }
        // The chest must be free again before the next case declares it. The check that follows
        // also shows that removing the item clears its entry among the actors, not just the one
        // among the items.
        den().removeItem(item);
        EXPECT_EQ(den().getActor(chest), nullptr);
    }
    auto& candle = den().createUseItem(&Candle::staticClass());
    EXPECT_EQ(den().getItem(&Candle::staticClass()), &candle) << "an item class that brings its graphic is the key";
    // A second candle can exist next to the first because the two have different keys: the item
    // class for the first, the bell graphic for this one.
    auto& bellCandle = den().createUseItem(&Candle::staticClass(), false, {}, bell);
    EXPECT_EQ(den().getItem(bell), &bellCandle) << "an override graphic is the key";
    EXPECT_EQ(bellCandle.graphicsDesignClass(), bell);
}

TEST_F(InteractiveScreenTest, ConvertingToAnActorKeepsPlaceDepthAndTheCreatedMark)
{
    // The Ref keeps the use item alive after the conversion has taken it off the screen, so that
    // its parent can still be read at the end.
    platform::Ref<UseItem> item(den().createUseItem(chest, false, {}, nullptr, platform::Point{120, 80}));
    // With the bell declared after it, the chest has a neighbour in the child list. An actor
    // simply appended on top would then end up at another index than the one stored in depth.
    den().createLookItem(bell);
    std::size_t depth = den().getChildIndex(*item);
    item->convertToActor(2);
    // The conversion moves the chest from the items to the actors: neither item lookup finds it
    // any more, yet it still counts as created.
    EXPECT_EQ(den().getItem(chest), nullptr);
    EXPECT_FALSE(den().itemExists(chest));
    EXPECT_TRUE(den().itemCreated(chest));
    auto* actor = den().getActor(chest);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->currentFrame(), 2u);
    EXPECT_EQ(actor->x(), 120);
    EXPECT_EQ(actor->y(), 80);
    EXPECT_EQ(den().getChildIndex(*actor), depth);
    EXPECT_EQ(item->parent(), nullptr);

    auto& lampItem = den().createUseItem(lamp);
    lampItem.convertToActor(0);
    EXPECT_FALSE(den().itemExists(lamp));
    EXPECT_EQ(den().getActor(lamp), nullptr) << "frame 0 only removes";
    // Without an argument the conversion puts the actor on frame 1.
    den().createUseItem(&vaseGraphic()).convertToActor();
    ASSERT_NE(den().getActor(&vaseGraphic()), nullptr);
    EXPECT_EQ(den().getActor(&vaseGraphic())->currentFrame(), 1u);
}

TEST_F(InteractiveScreenTest, SingleClickSubclassesLeaveBeforeTheirUseIsRelayed)
{
    // Clicks one item of a SingleClickItem subclass and one of SingleClickItem itself. The witness
    // notes, at the moment each use is relayed, whether the item was still on the screen.
    auto& candle = den().createUseItem(&Candle::staticClass());
    // Moved away from the other item's place at x 500, so that each click reaches the item it is
    // meant for.
    candle.updateLocation(platform::Point{300, 300});
    candle.addAction(UseItem::DUMMY());
    auto& plain = den().createUseItem(&SingleClickItem::staticClass(), false, {}, bell, platform::Point{500, 300});
    plain.addAction(UseItem::DUMMY());
    click(candle);
    click(plain);
    // Entries follow the click order: the candle had already left, the plain item was still
    // attached.
    EXPECT_EQ(witness->attached, (std::vector<bool>{false, true}));
    EXPECT_FALSE(den().itemExists(&Candle::staticClass()));
    EXPECT_TRUE(den().itemExists(bell)) << "SingleClickItem itself is not removed";
}

TEST_F(InteractiveScreenTest, APickupLeavesTheScreenAndCarriesItsName)
{
    // An item without a class is enough here, because the test only compares its address with the
    // one in the event.
    auto inv = platform::make<Item>(nullptr);
    // The pickup gets its own RefPtr to the object, while inv keeps it alive for the comparison
    // below.
    auto& item = den().createPickupItem(lamp, platform::RefPtr<Item>(inv.operator->()), {}, nullptr, "lamp1", nullptr,
                                        platform::Point{300, 300});
    click(item);
    auto* e = tap->last<ItemEvent>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type(), ItemEvent::PICKUP);
    EXPECT_EQ(e->name(), "lamp1");
    EXPECT_EQ(e->itemClass(), lamp);
    EXPECT_EQ(e->postItem(), inv.operator->());
    // The pickup is already off the screen when listeners hear of it, so a handler cannot count on
    // the item having a parent.
    EXPECT_EQ(witness->attached, (std::vector<bool>{false}));
    EXPECT_FALSE(den().itemExists(lamp));
}

TEST_F(InteractiveScreenTest, PreAnimationsDecideWhenTheEventGoesOn)
{
    den().createActor(chest);
    // This record asks the chest actor to play animation 2 and to call func at its end. That end
    // is what the pickup event waits for.
    platform::Record withCallback;
    withCallback["actorClass"] = Value(*chest);
    withCallback["anim"] = 2;
    withCallback["func"] = storedNote("den.chest.open", "opened");
    pickup(Value(withCallback));
    click(*den().getItem(lamp));
    // Right after the click nothing has been relayed yet; the event stays back while the animation
    // runs.
    EXPECT_TRUE(tap->seen.empty());
    EXPECT_TRUE(locked()) << "the actor's callback animation holds the input";
    // Enough frames for the chest's animation to finish. After them the event has gone out, the
    // callback has logged its line once and the input is free again.
    frames(12);
    EXPECT_EQ(types(), (Lines{std::string(ItemEvent::PICKUP)}));
    EXPECT_EQ(log, (Lines{"opened"}));
    EXPECT_FALSE(locked());

    // A pre-animation with a name for failure messages and the number of events expected after the
    // click.
    struct Case {
        const char* what;
        platform::Record preAnim;
        std::size_t relayed;
    };
    // The same actor and animation as above, but without func, so there is no end for the event to
    // wait for.
    platform::Record noCallback;
    noCallback["actorClass"] = Value(*chest);
    noCallback["anim"] = 2;
    platform::Record walk, loc;
    loc["x"] = 10;
    loc["y"] = 10;
    walk["loc"] = Value(loc);
    platform::Record sound;
    sound["sound"] = Value(*bell);
    // Without a callback, or with only a walk, nothing ends, and the pickup has already left the
    // room: it goes on at once rather than being lost.
    for (Case c : {Case{"actor without callback", noCallback, 1}, Case{"walk", walk, 1}, Case{"sound", sound, 1}}) {
        // Cleared for each case, so that the size below counts this case's events alone.
        tap->seen.clear();
        pickup(Value(c.preAnim));
        click(*den().getItem(lamp));
        frames(12);
        EXPECT_EQ(tap->seen.size(), c.relayed) << c.what;
    }
    // The sound case ran last, so the newest event is its pickup. The "sound" key is still in the
    // record, but the bell class given above has been replaced by null.
    const Value* played = tap->last<ItemEvent>()->preAnim().asRecord().find("sound");
    EXPECT_TRUE(played->isNull()) << "a pickup's sound becomes the engine's pick-up sound, here none";
}

TEST_F(InteractiveScreenTest, ALockingAnimationEndsItsLockWhenTheRoomOrTheItemGoes)
{
    // Two ways to lose an animation that holds the input: the room is unloaded halfway through a
    // pre-animation, or the animated item is removed. Both must give the input back at once, not
    // when the frames run out.
    den().createActor(chest);
    platform::Record pre;
    pre["actorClass"] = Value(*chest);
    pre["anim"] = 2;
    pre["func"] = storedNote("den.chest.slow", "never");
    pickup(Value(pre));
    click(*den().getItem(lamp));
    ASSERT_TRUE(locked());
    view->loadScreen(&enginetest::RoomA::staticClass());
    EXPECT_FALSE(locked()) << "unloading the room mid pre-animation";

    // Back in the den a second lock is taken while the frames of the first animation may still be
    // counted.
    view->loadScreen(&Den::staticClass());
    auto& animated = den().createUseItem(&enginetest::actorGraphic("Safe_GD", 2, {2}, 30), 1);
    animated.playAnim(2, com::quorvane::utils::Callback([](std::span<const Value>) { note("safe"); }));
    ASSERT_TRUE(locked());
    // Long enough for the earlier chest animation to end, as the pickup test shows with the same
    // count. If that end released whichever lock was current, the input would come free here while
    // the new animation is still playing.
    frames(12);
    EXPECT_TRUE(locked()) << "the pre-animation from before the unload ends without ending a newer lock";
    animated.removeSelf();
    EXPECT_FALSE(locked()) << "removing an animated item mid-animation";
    // More frames run after the removal, so that a callback still waiting for the animation's end
    // would have time to log "safe".
    frames(30);
    EXPECT_FALSE(locked());
    EXPECT_EQ(std::count(log.begin(), log.end(), "safe"), 0) << "a removed item's callback never runs";
}

TEST_F(InteractiveScreenTest, RequestsGoUpAsEvents)
{
    auto inv = platform::make<Item>(nullptr);
    // Each call below raises exactly one event, in call order. That is why the checks further down
    // can pick events by index: 0 is the look, 2 is the injected pickup.
    den().createPopup(lamp, false, bell, false);
    den().closePopup();
    den().injectItem(platform::RefPtr<Item>(inv.operator->()), "gift", false);
    den().hideInventory();
    den().showInventory();
    den().removeInventory();
    den().disableInventory();
    den().enableInventory();
    // The types are spelled out as text instead of through the constants, so changing a constant's
    // value fails here.
    EXPECT_EQ(types(), (Lines{"com_quorvane_ventora_events_itemevent_look", "close_popup",
                              "com_quorvane_ventora_events_itemevent_pickup", "hide_inventory", "show_inventory",
                              "remove_inventory", "disable_inventory", "enable_inventory"}));
    // A cast to a reference throws on a mismatch, so an event of another class ends the test at
    // this point.
    auto& look = dynamic_cast<ItemEvent&>(*tap->seen[0]);
    EXPECT_EQ(look.itemClass(), lamp);
    EXPECT_EQ(look.postClass(), Value(*bell));
    EXPECT_FALSE(look.usePopupClass());
    EXPECT_FALSE(look.center());
    // The popup was requested by the room itself, so no item stands behind the event.
    EXPECT_EQ(look.item(), nullptr);
    auto& gift = dynamic_cast<ItemEvent&>(*tap->seen[2]);
    EXPECT_EQ(gift.postItem(), inv.operator->());
    EXPECT_EQ(gift.name(), "gift");
    // The false passed to injectItem ends up as the "sound" entry of the event's pre-animation
    // record.
    EXPECT_FALSE(gift.preAnim().asRecord().find("sound")->truthy());

    EXPECT_EQ(thrown([&] { den().invokePopup(lamp, "solve"); }),
              "No popup is open to call 'solve' on after opening [class Lamp_GD]")
        << "nothing here opens popups";
}

TEST_F(InteractiveScreenTest, TheRegistryRefusesWhatItCannotHold)
{
    // A bare Item is neither a look, a use nor a pickup item. The room must refuse it and leave no
    // entry behind for the lamp.
    auto plain = platform::make<Item>(lamp);
    // Comparing with "(nothing thrown)" asks only that some error was raised, whatever its text.
    EXPECT_NE(thrown([&] { den().createItem(*plain); }), "(nothing thrown)");
    EXPECT_FALSE(den().itemExists(lamp));

    den().createLookItem(bell);
    // The bell is registered, but as a look item, and asking for it as a use item is an error. A
    // class with no item at all, like the lamp on the next line, just gives a null pointer.
    EXPECT_NE(thrown([&] { (void)den().getUseItem(bell); }), "(nothing thrown)");
    EXPECT_EQ(den().getUseItem(lamp), nullptr);

    // This item was made outside the room and never declared in it. Refusing to remove it must
    // leave the bell, which was declared, untouched.
    auto foreign = platform::make<UseItem>(lamp);
    EXPECT_NE(thrown([&] { den().removeItem(*foreign); }), "(nothing thrown)");
    EXPECT_TRUE(den().itemExists(bell));

    // The Ref keeps each item alive while the loop below runs.
    struct Kind {
        platform::Ref<Item> item;
        std::string_view type;
    };
    // Candle is matched as a use item through its base class, while the bare Item matches none of
    // the event types.
    for (const Kind& k :
         {Kind{platform::make<LookItem>(bell, nullptr), ItemEvent::LOOK},
          Kind{platform::make<UseItem>(bell), ItemEvent::USE}, Kind{platform::make<Candle>(Value()), ItemEvent::USE},
          Kind{platform::make<PickupItem>(bell), ItemEvent::PICKUP}, Kind{plain, {}}})
        EXPECT_EQ(Den::matchEventType(k.item.get()), k.type) << k.item->toString();
}

TEST_F(InteractiveScreenTest, ToggleVisibilitySkipsClassesWithoutItems)
{
    auto& item = den().createUseItem(lamp);
    // The chest has no item in this room. It is listed after the lamp to show that such a class is
    // passed over and does not raise an error.
    den().toggleVisibility(false, {lamp, chest});
    EXPECT_FALSE(item.visible());
    den().toggleVisibility(true, {lamp});
    EXPECT_TRUE(item.visible());
}

TEST_F(InteractiveScreenTest, AnUnloadedRoomKeepsItsItemsAndMakesThemClickableAgain)
{
    auto& item = den().createUseItem(lamp, false, {}, nullptr, platform::Point{300, 300});
    item.addAction(UseItem::DUMMY());
    // A frame other than 1 is chosen so that a reset on reloading would show.
    auto& framed = den().createUseItem(chest, 3);
    view->loadScreen(&enginetest::RoomA::staticClass());
    EXPECT_FALSE(item.buttonMode()) << "disabled while unloaded";
    view->loadScreen(&Den::staticClass());
    // The old reference is still the item on the screen: the room is kept across the unload and
    // its items are not made anew. The frame check and the click below depend on that.
    ASSERT_EQ(&den(), item.parent());
    EXPECT_EQ(framed.currentFrame(), 3u);
    click(item);
    EXPECT_EQ(types(), (Lines{std::string(ItemEvent::USE)}));
}

TEST_F(InteractiveScreenTest, DestroyForgetsTheItemsItHolds)
{
    // Declared and removed before the teardown, so that the chest has a created mark but is not
    // among the items held when destroy runs.
    auto& gone = den().createUseItem(chest);
    den().removeItem(gone);
    // Keeps the lamp's item alive through destroy, so that its parent can be read afterwards.
    platform::Ref<UseItem> item(den().createUseItem(lamp));
    den().createLookItem(bell);
    den().destroy(true);
    EXPECT_EQ(item->parent(), nullptr);
    // The item list itself is gone, not merely empty; code reading items() has to test for a value
    // first.
    EXPECT_FALSE(den().items().has_value());
    EXPECT_EQ(den().getItem(lamp), nullptr);
    EXPECT_FALSE(den().itemCreated(lamp));
    EXPECT_FALSE(den().itemCreated(bell));
    EXPECT_TRUE(den().itemCreated(chest)) << "only the marks of the items held at the teardown go";
}

TEST_F(InteractiveScreenTest, ItemsAreRebuiltFromASavedState)
{
    // Four items with different things to restore: a look target and place, a frame, an item class
    // over another graphic, and a pre-animation that names a class.
    den().createLookItem(bell, &enginetest::RoomA::staticClass(), false, nullptr, platform::Point{10, 20});
    den().createUseItem(chest, 3, {}, nullptr, platform::Point{50, 60});
    den().createUseItem(&SingleClickItem::staticClass(), false, {}, lamp);
    platform::Record pre;
    pre["actorClass"] = Value(*chest);
    den().createPickupItem(&vaseGraphic(), nullptr, Value(pre));
    platform::Record saved = den().getSavedState();
    // With the bell gone, finding it after the load proves it was rebuilt from the record. The
    // other three are still in the room when the state is loaded.
    den().removeItem(*den().getItem(bell));

    den().loadSavedState(saved);
    // The cast checks the kind as well as the presence: an item of another kind under the bell
    // would give null.
    auto* look = dynamic_cast<LookItem*>(den().getItem(bell));
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->lookClass(), &enginetest::RoomA::staticClass());
    EXPECT_FALSE(look->usePopupClass());
    EXPECT_EQ(look->x(), 10);
    auto* framed = den().getItem(chest);
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->currentFrame(), 3u);
    EXPECT_EQ(framed->y(), 60);
    EXPECT_EQ(den().getActor(chest), framed) << "a use item saved with a frame comes back animated";
    ASSERT_NE(den().getItem(lamp), nullptr);
    EXPECT_EQ(&den().getItem(lamp)->objectClass(), &SingleClickItem::staticClass())
        << "an engine kind's subclass is rebuilt as itself on the saved graphic";
    EXPECT_EQ(den().getItem(lamp)->graphicsDesignClass(), lamp);
    auto* pickup = dynamic_cast<PickupItem*>(den().getItem(&vaseGraphic()));
    ASSERT_NE(pickup, nullptr);
    // The text form of the class would not do here; the entry must hold the class object itself.
    const Value* actor = pickup->preAnim().asRecord().find("actorClass");
    ASSERT_TRUE(actor && actor->isClass()) << "classes in the pre-animation come back as classes";
    EXPECT_EQ(&actor->asClass(), chest);

    // Registered before the second load, which has to rebuild an inventory item inside a pickup.
    com::quorvane::Ventora::registerVentoraInventoryClasses();
    auto withInventory = den().getSavedState();
    // A reference into withInventory, so the edits below change the record that is loaded
    // afterwards. Its entries are keyed by the text form of each item's graphic class.
    auto& items = withInventory.find("_items")->asRecord();
    auto carried = com::quorvane::Ventora::InventoryItem::useItem(&enginetest::invGraphic("InvDenKey_GD"), 3);
    // The chest was saved as a use item. These three entries turn its record into that of a pickup
    // carrying an inventory item; the kind is chosen by "itemType", not by what the room held
    // before.
    items[chest->textForm()].asRecord()["invItem"] = Value(carried->getSavedState());
    items[chest->textForm()].asRecord()["invItemClass"] = Value("[class InvDenKey_GD]");
    items[chest->textForm()].asRecord()["itemType"] = Value("com.quorvane.Ventora::PickupItem");
    den().loadSavedState(withInventory);
    auto* carrier = dynamic_cast<PickupItem*>(den().getItem(chest));
    ASSERT_NE(carrier, nullptr);
    auto* rebuilt = dynamic_cast<com::quorvane::Ventora::InventoryItem*>(carrier->inventoryItem());
    ASSERT_NE(rebuilt, nullptr) << "a pickup's inventory item comes back from its record";
    EXPECT_EQ(rebuilt->getAmount(), 3u);
}

TEST_F(InteractiveScreenTest, MapRevealNeedsANavigationScreenInThePackage)
{
    // The map is looked up as "Map" in the package of the room's class, here "test". Without such
    // a class the call fails before any switch, so the den is still shown.
    EXPECT_ANY_THROW(den().mapReveal(Value(Den::staticClass()))) << "no class test::Map";
    EXPECT_EQ(view->shownScreen(), &den());
    platform::ClassRegistry::global().add("test::Map", &GameScreen::staticClass(),
                                          [](const platform::Class& self, const Value*) {
                                              auto made = platform::make<GameScreen>();
                                              // Without this the new screen would report itself as
                                              // GameScreen, and the name check below could not
                                              // tell that the map was reached.
                                              made->setObjectClass(self);
                                              return platform::RefPtr<platform::Object>(made);
                                          });
    // The class is passed inside an array this time; mapReveal takes either form. This map derives
    // from GameScreen alone, which is found out only once it is on the screen.
    std::string error = thrown([&] { den().mapReveal(Value(platform::Array{Value(Den::staticClass())})); });
    EXPECT_NE(error.find("is not a navigation screen"), std::string::npos) << error;
    EXPECT_EQ(view->shownScreen()->objectClass().name(), "test::Map") << "the switch has happened";
    // The registry is global, so the map is taken out again before another test registers its own
    // under the same name.
    platform::ClassRegistry::global().remove("test::Map");
}

TEST_F(InteractiveScreenTest, MapRevealVisitsTheNavigationScreenAndComesBackWithoutTheEnterAnimation)
{
    // Stand-ins for the navigation screen base and the package's map, which reveal at once.
    auto& registry = platform::ClassRegistry::global();
    const platform::Class& navBase = registry.add("com.quorvane.display::NavScreen", &GameScreen::staticClass());
    // add returns a const reference, while addMethod below needs to change the class, hence the
    // cast.
    platform::Class& map =
        const_cast<platform::Class&>(registry.add("test::Map", &navBase, [](const platform::Class& self, const Value*) {
            auto made = platform::make<GameScreen>();
            made->setObjectClass(self);
            return platform::RefPtr<platform::Object>(made);
        }));
    // Does at once what a map would do over time: it logs its arguments, reports the finish and
    // goes back to the den. Dispatching "nav_finish" before the switch lets it be heard while the
    // map is still the shown screen.
    map.addMethod("revealPart", [](platform::Object& o, std::span<const Value> args) {
        note("revealPart " + args[0].toText() + " " + args[1].toText());
        auto& nav = dynamic_cast<GameScreen&>(o);
        nav.dispatchEvent(platform::Event("nav_finish"));
        nav.switchToOther(&Den::staticClass());
        return Value();
    });
    // Writes "enter" whenever the enter animation would run, which makes a skipped one visible in
    // log.
    den().addEnterFunc(com::quorvane::utils::Callback([](std::span<const Value>) { note("enter"); }));

    den().mapReveal(Value(Den::staticClass()), [] { note("finished"); });
    EXPECT_EQ(view->shownScreen()->objectClass().name(), "test::Map");
    // The switch to the map is immediate, but revealPart has not been called yet; it comes when
    // the clock moves on.
    EXPECT_TRUE(log.empty()) << "the reveal waits a turn";
    platform.advance(5);
    EXPECT_EQ(view->shownScreen(), &den());
    EXPECT_EQ(log, (Lines{"revealPart [class Den] [class Den]", "finished"})) << "no enter animation on the return";

    // Cleared so that the counts below cover only an ordinary round trip through another room.
    // Both the skipped animation and the finish callback must have applied to the one reveal.
    log.clear();
    view->loadScreen(&enginetest::RoomA::staticClass());
    view->loadScreen(&Den::staticClass());
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter"), 1) << "later loads run it again";
    EXPECT_EQ(std::count(log.begin(), log.end(), "finished"), 0) << "the finish runs once";
    // The derived class goes before its base.
    registry.remove("test::Map");
    registry.remove("com.quorvane.display::NavScreen");
}
