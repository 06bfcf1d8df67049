// The engine's snapshot: what a game in progress writes, and that a restore in a fresh engine
// gives back what the player left.

#include "engine/EngineClasses.h"
#include "engine/Ventora/InteractiveScreen.h"
#include "engine/Ventora/InvUseItem.h"
#include "engine/Ventora/InventoryItem.h"
#include "engine/Ventora/PopupExtension.h"
#include "engine/Ventora/PopupScreen.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/Ventora/QuestView.h"
#include "engine/Ventora/UseItem.h"
#include "engine/Ventora/items/SingleClickItem.h"
#include "engine/display/ScreenConnector.h"
#include "engine/display/View.h"
#include "engine/display/events/ScreenEvent.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Fixture.h"
#include "support/Drawn.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using com::quorvane::display::Actor;
using com::quorvane::display::View;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::Ventora::InteractiveScreen;
using com::quorvane::Ventora::InventoryItem;
using com::quorvane::Ventora::PopupExtension;
using com::quorvane::Ventora::PopupScreen;
using com::quorvane::Ventora::QuestEngine;
using com::quorvane::Ventora::QuestView;
using com::quorvane::Ventora::UseItem;
using com::quorvane::Ventora::items::SingleClickItem;
using platform::Value;

namespace {

// The tests count on one name giving one class however often it is asked for: they compare
// addresses after calling this with another colour or size, as with SnapCoin_GD, made as 60 by 60
// and looked up later with colour 0 and the default size.
const platform::Class& art(const std::string& name, uint32_t color, double w = 100, double h = 100)
{
    return testsupport::drawn(name, w, h, color);
}

/// A coin that goes at its first use; it brings its own graphic.
class Coin : public SingleClickItem {
    PLATFORM_CLASS()
public:
    Coin() : SingleClickItem(&art("SnapCoin_GD", 0xC8A040, 60, 60)) {}
};

/// A crate that brings its own graphic.
class Crate : public UseItem {
    PLATFORM_CLASS()
public:
    Crate() : UseItem(&art("SnapCrate_GD", 0x7A5230)) {}
};

class Pier : public InteractiveScreen {
    PLATFORM_CLASS()
public:
    Pier() : InteractiveScreen(&art("SnapPier_GD", 0x203040, 1280, 720))
    {
        // The content is made in the CREATE handler rather than in the constructor body, so it
        // appears once the room is told that it has been created.
        addEventListener(ScreenEvent::CREATE, this, [this](platform::Event&) {
            createUseItem(&Coin::staticClass(), false, {}, nullptr, platform::Point{100, 500});
            createUseItem(&Crate::staticClass(), false, {}, nullptr, platform::Point{300, 500});
            // The gull gets no position here; the restore test moves it, so that its place can
            // come only from the snapshot.
            createActor(&art("SnapGull_GD", 0xEEEEEE, 40, 30));
            const platform::Class& door = art("SnapDoor_GD", 0x553322, 90, 160);
            // Both connectors use the same door graphic and differ in target and place, so a
            // snapshot that told them apart by graphic alone would lose one.
            createScreenConnectorNew(&door, &staticClassOf("test.snap::Shed"), true, platform::Point{900, 300});
            createScreenConnectorNew(&door, &staticClassOf("test.snap::Loft"), false, platform::Point{1100, 300});
        });
    }
    // Shed and Loft are defined further down, so Pier looks them up by name. They must be in the
    // registry before Pier handles CREATE, which the constructor of Start sees to.
    static const platform::Class& staticClassOf(const char* name)
    {
        return platform::ClassRegistry::global().get(name);
    }
};

class Shed : public InteractiveScreen {
    PLATFORM_CLASS()
public:
    // A class passed in replaces the room's own graphic, and any other value, including none,
    // falls back to SnapShed_GD. Loading Shed with the barn graphic takes the first path.
    explicit Shed(const Value& graphics = {})
        : InteractiveScreen(graphics.isClass() ? &graphics.asClass() : &art("SnapShed_GD", 0x304020, 1280, 720))
    {}
};

class Loft : public InteractiveScreen {
    PLATFORM_CLASS()
public:
    Loft() : InteractiveScreen(&art("SnapLoft_GD", 0x402030, 1280, 720)) {}
};

class Hatch : public PopupExtension {
    PLATFORM_CLASS()
public:
    // The close button begins at 440 and is 60 wide, so it ends at the right edge of the 500 wide
    // graphic.
    Hatch()
        : PopupExtension(
              &testsupport::drawn("SnapHatch_GD", 500, 300, 0x444444, {testsupport::box("closebtn", {440, 0, 60, 60})}))
    {}
};

PLATFORM_DEFINE_CLASS(Coin, "test.snap::Coin", SingleClickItem::staticClass())
PLATFORM_DEFINE_CLASS(Crate, "test.snap::Crate", UseItem::staticClass())
PLATFORM_DEFINE_CLASS(Pier, "test.snap::Pier", InteractiveScreen::staticClass())
PLATFORM_DEFINE_CLASS(Shed, "test.snap::Shed", InteractiveScreen::staticClass())
PLATFORM_DEFINE_CLASS(Loft, "test.snap::Loft", InteractiveScreen::staticClass())
PLATFORM_DEFINE_CLASS(Hatch, "test.snap::Hatch", PopupExtension::staticClass())

/// One start of the engine on a fresh stage.
struct Start {
    // Declared first so that it is built before the engine and the view and destroyed after them.
    platform::Platform platform{platform::testing::fixtureOptions(), platform::Platform::Screen::Headless};
    platform::Ref<QuestEngine> engine = platform::make<QuestEngine>();
    platform::Ref<QuestView> view = platform::make<QuestView>();

    Start()
    {
        // Classes are registered before any room is loaded, because rooms and snapshots refer to
        // them by name.
        com::quorvane::registerEngineClasses();
        for (const platform::Class* c : {&Coin::staticClass(), &Crate::staticClass(), &Pier::staticClass(),
                                         &Shed::staticClass(), &Loft::staticClass(), &Hatch::staticClass()})
            platform::ClassRegistry::global().addStatic(*c);
        platform.stage().addChild(engine->engineView());
        engine->init(*view);
    }
    // Runs before the members are destroyed, so the engine ends its game while the view and the
    // platform still exist.
    ~Start() { engine->endGame(); }
    InteractiveScreen& room() { return dynamic_cast<InteractiveScreen&>(*view->shownScreen()); }
};

const platform::Class& gull() { return art("SnapGull_GD", 0xEEEEEE, 40, 30); }

} // namespace

TEST(SnapshotTest, AnEngineWithoutExtrasWritesItsViewAlone)
{
    Start s;
    s.engine->loadScreen(&Pier::staticClass());
    platform::Record r = s.engine->getSavedState();
    // An exact count, so any additional field written for an engine without extras fails here.
    ASSERT_EQ(r.fields.size(), 1u);
    EXPECT_EQ(r.fields[0].first, "_view");
}

TEST(SnapshotTest, ARoomComesBackWithItsItemKindsKeysActorsAndConnectors)
{
    // Declared outside the block so that only the record passes from one start to the next; the
    // first engine is gone before the second is made.
    platform::Record saved;
    {
        Start s;
        s.engine->loadScreen(&Pier::staticClass());
        s.room().getActor(&gull())->setX(640);
        s.room().getActor(&gull())->setY(80);
        saved = s.engine->getSavedState();
    }
    Start s;
    // Another room is shown first, so Pier can appear only because the restore brought it back.
    s.engine->loadScreen(&Loft::staticClass());
    s.engine->loadSavedState(saved);
    s.platform.advance(1);
    InteractiveScreen& pier = s.room();
    ASSERT_EQ(&pier.objectClass(), &Pier::staticClass());
    // The key is what the room files the item under and the kind is the class of the object found
    // there. They match here because each item is created from its own class.
    struct Case {
        const platform::Class* key;
        const platform::Class* kind;
        double x;
    };
    for (const Case& c : {Case{&Coin::staticClass(), &Coin::staticClass(), 100},
                          Case{&Crate::staticClass(), &Crate::staticClass(), 300}}) {
        auto* item = pier.getItem(c.key);
        ASSERT_NE(item, nullptr) << c.key->name();
        EXPECT_EQ(&item->objectClass(), c.kind);
        // Compares class addresses, so the graphic must be the very class that the item brought
        // along, not one that looks like it.
        EXPECT_EQ(item->graphicsDesignClass(),
                  c.kind == &Coin::staticClass() ? &art("SnapCoin_GD", 0) : &art("SnapCrate_GD", 0));
        EXPECT_EQ(item->x(), c.x);
    }
    Actor* bird = pier.getActor(&gull());
    ASSERT_NE(bird, nullptr);
    // Neither number occurs in Pier's CREATE handler, so a room that was merely built afresh would
    // fail here.
    EXPECT_EQ(bird->x(), 640);
    EXPECT_EQ(bird->y(), 80);
    ASSERT_NE(pier.getConnector(&Shed::staticClass()), nullptr);
    ASSERT_NE(pier.getConnector(&Loft::staticClass()), nullptr) << "both connectors of one graphic";
    // Shed's door stands at 900 and Loft's at 1100, so the position shows that the two were not
    // mixed up.
    EXPECT_EQ(pier.getConnector(&Loft::staticClass())->x(), 1100);
}

TEST(SnapshotTest, AScreenShownWithAnotherGraphicComesBackWithIt)
{
    // Made before both starts and used by both, so the address comparison at the end refers to one
    // class.
    const platform::Class& barn = art("SnapBarn_GD", 0x605020, 1280, 720);
    platform::Record saved;
    {
        Start s;
        s.engine->loadScreen(&Pier::staticClass());
        s.engine->loadScreen(&Shed::staticClass(), &barn);
        saved = s.engine->getSavedState();
    }
    Start s;
    // Neither the room nor the graphic is loaded in this start, so both have to come from the
    // record.
    s.engine->loadScreen(&Loft::staticClass());
    s.engine->loadSavedState(saved);
    ASSERT_EQ(&s.room().objectClass(), &Shed::staticClass());
    EXPECT_EQ(s.room().graphicsDesignClass(), &barn);
}

TEST(SnapshotTest, ACombinationWorksAgainAfterARestore)
{
    int made = 0;
    // Each callback adds its own amount to made, so the total tells which registration was called.
    auto counting = [&made](int by) {
        return com::quorvane::utils::Callback([&made, by](std::span<const Value>) {
            made += by;
            return Value();
        });
    };
    const platform::Class* rope = &testsupport::drawn("SnapRope_GD", 40, 40, 0x996633);
    const platform::Class* hook = &testsupport::drawn("SnapHook_GD", 40, 40, 0x999999);
    const platform::Class& line = testsupport::drawn("SnapLine_GD", 40, 40, 0x333399);
    platform::Record saved;
    {
        Start s;
        s.engine->loadScreen(&Pier::staticClass());
        s.engine->createInvActions(rope, hook, InventoryItem::useItem(&line).operator->(), counting(1));
        // The same pair in reverse order, with neither result nor function. It gets a row of its
        // own, which lets the test compare a full entry with a bare one.
        s.engine->createInvActions(hook, rope, nullptr);
        saved = s.engine->getSavedState();
        // The record is nested: the first item's class text leads to a row, and the second item's
        // class text leads to the entry within it. Dereferencing find() needs the key to be
        // present.
        const auto& actions = saved.find("_useItemsActions")->asRecord();
        const auto& withResult =
            actions.find("[class SnapRope_GD]")->asRecord().find("[class SnapHook_GD]")->asRecord();
        EXPECT_TRUE(withResult.find("item") && withResult.find("itemClass") && withResult.find("func"));
        const auto& without = actions.find("[class SnapHook_GD]")->asRecord().find("[class SnapRope_GD]")->asRecord();
        EXPECT_FALSE(without.find("item") || without.find("itemClass"));
    }
    Start s;
    s.engine->loadScreen(&Pier::staticClass());
    // The fresh start registers its function under the same key, as the code that made it runs again.
    s.engine->createInvActions(rope, hook, InventoryItem::useItem(&line).operator->(), counting(10));
    s.engine->loadSavedState(saved);
    // Both at() calls throw if the pair is missing, and std::get throws if the entry holds a list
    // of screens instead of a combination.
    const auto& combination = std::get<QuestEngine::Combination>(s.engine->useItemsActions()->at(rope).at(hook));
    ASSERT_NE(combination.item, nullptr);
    EXPECT_EQ(combination.item->itemClass(), &line);
    ASSERT_TRUE(combination.func);
    combination.func.call(std::array{Value()});
    // The total goes from 0 to 10, so the function of this start ran once and the one from the
    // first start, which would add 1, did not run.
    EXPECT_EQ(made, 10);
}

TEST(SnapshotTest, APlainActionsScreensAreWrittenUnderNullAndComeBackForNoInventoryItem)
{
    platform::Record saved;
    {
        Start s;
        s.engine->loadScreen(&Pier::staticClass());
        // The reference cast throws if the item is absent as a UseItem, but getItem must first
        // return a non-null pointer to dereference.
        auto& crate = dynamic_cast<UseItem&>(*s.room().getItem(&Crate::staticClass()));
        // The last argument lists the screens tied to the action. No inventory item is involved,
        // which is why the entry ends up under "null".
        crate.addAction(UseItem::Function([](std::span<const Value>) { return Value(); }), {}, {&Shed::staticClass()});
        saved = s.engine->getSavedState();
        // Rows are keyed by the bracketed simple class name, while the screen in the list is
        // written with its full name, test.snap::Shed.
        const Value* row = saved.find("_useItemsActions")->asRecord().find("[class Crate]");
        ASSERT_NE(row, nullptr);
        const Value* plain = row->asRecord().find("null");
        ASSERT_TRUE(plain && plain->isArray());
        ASSERT_EQ(plain->asArray().size(), 1u);
        EXPECT_EQ(plain->asArray()[0].toText(), "test.snap::Shed");
    }
    Start s;
    s.engine->loadScreen(&Loft::staticClass());
    s.engine->loadSavedState(saved);
    // The text key "null" has to come back as a null pointer, the key for use without an inventory
    // item.
    const auto& entry = s.engine->useItemsActions()->at(&Crate::staticClass()).at(nullptr);
    // For a plain action the entry holds the screen list, where an item pair holds a Combination.
    const auto& screens = std::get<std::vector<platform::Ref<com::quorvane::display::Screen>>>(entry);
    ASSERT_EQ(screens.size(), 1u);
    // The record held only a class name, so the restore must have turned it into a screen object
    // of that class.
    EXPECT_EQ(&screens[0]->objectClass(), &Shed::staticClass());
}

TEST(SnapshotTest, APopupOpenAtTheSnapshotIsOpenAfterTheRestoreAndAClosedOneIsNot)
{
    // The closed case runs the same steps, so it would catch a restore that opens the popup no
    // matter what was saved.
    for (bool open : {true, false}) {
        platform::Record saved;
        {
            Start s;
            s.engine->loadScreen(&Pier::staticClass());
            s.room().createPopup(&Hatch::staticClass(), false);
            if (!open)
                s.engine->removePopup();
            saved = s.engine->getSavedState();
        }
        Start s;
        s.engine->loadScreen(&Pier::staticClass());
        s.engine->loadSavedState(saved);
        // The layer is expected in both cases; having a parent is what marks it as on display.
        PopupScreen* layer = s.engine->popupLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->parent() != nullptr, open) << open;
        // With no popup the left side is null and the right side is not evaluated, giving false,
        // which is what the closed case expects.
        EXPECT_EQ(PopupScreen::popup() && &PopupScreen::popup()->objectClass() == &Hatch::staticClass(), open);
        EXPECT_EQ(&s.room().objectClass(), &Pier::staticClass()) << "the room stays the main screen";
    }
}
