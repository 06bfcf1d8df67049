/*
 * Tests the inventory bar together with the items in it: slots, paging, merged amounts, selection
 * and combination, dragged pictures, tooltips, tweens, anchoring and saving. Lookups such as
 * Inventory::getItem are static and refer to the newest bar; making another bar takes over that
 * place and forgets which items were taken and used. Items come in through insert, which puts a
 * new one in front, and go out through removeSelf. Taps, pointer moves and clock steps drive the
 * bar. The last fixture runs it on a touch device, where the length of a press tells a click from
 * a scroll.
 */
#include "engine/Ventora/Inventory.h"
#include "engine/Ventora/InvUseItem.h"
#include "engine/Ventora/VentoraInventoryClasses.h"
#include "engine/Ventora/events/ItemEvent.h"
#include "engine/display/Tooltip.h"
#include "engine/support/HeadlessPlatform.h"
#include "engine/support/InventoryGraphics.h"
#include "engine/support/TestGraphics.h"
#include "engine/support/Thrown.h"
#include "engine/support/TraceCapture.h"

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/Drawn.h"

#include <gtest/gtest.h>

using com::quorvane::Ventora::Inventory;
using com::quorvane::Ventora::InventoryItem;
using com::quorvane::Ventora::InvUseItem;
using com::quorvane::Ventora::events::ItemEvent;
using enginetest::invGraphic;
using platform::Point;

namespace {

const platform::Class& barGraphic() { return enginetest::graphicClass("InventoryBar_GD", {"bg"}, 0); }

// Writes each combination as "first+second", where the first is the item that was already selected
// and the second is the one clicked on.
struct Combined : platform::Object {
    std::vector<std::string> lines;
    void on(ItemEvent& e) { lines.push_back(e.itemClass()->simpleName() + "+" + e.postClass().asClass().simpleName()); }
};

struct InventoryTest : ::testing::Test {
    // The device kind has to be known when the platform is built, so it is a constructor argument
    // that a derived fixture can set.
    explicit InventoryTest(platform::DeviceKind kind = platform::DeviceKind::Desktop) : hp(kind)
    {
        com::quorvane::Ventora::registerVentoraInventoryClasses();
    }
    enginetest::HeadlessPlatform hp;
    platform::Platform& p = hp.platform;

    // Makes a bar at the origin and puts it on the stage, where taps can reach it. blockStart is
    // the place of the first slot and blockSize the step from one slot to the next. The caller has
    // to keep the returned Ref for as long as it uses the bar.
    platform::Ref<Inventory> bar(Point blockStart, Point blockSize, int direction = Inventory::LTR,
                                 std::optional<Inventory::ScrollSettings> scroll = std::nullopt,
                                 const platform::Class* effect = nullptr)
    {
        // The constructor takes the step before the start, the other way round from this helper's
        // own parameters.
        auto b = platform::make<Inventory>(&barGraphic(), Point{0, 0}, blockSize, blockStart, direction,
                                           std::vector<platform::Ref<InventoryItem>>{}, std::nullopt, scroll, effect);
        p.stage().addChild(*b);
        return b;
    }
    // txt gives the graphic an amount field, obj gives it the inner picture that follows the
    // pointer while selected. Two calls with one name count as the same kind of item, which the
    // merging test uses.
    platform::Ref<InvUseItem> use(const std::string& name, unsigned amount = 1, bool txt = true, bool obj = false)
    {
        return InventoryItem::useItem(&invGraphic(name, txt, obj), amount);
    }
    // The x of each item in list order, so the newest item's place comes first.
    static std::vector<double> xs(const Inventory& b)
    {
        std::vector<double> out;
        for (auto& i : b.items())
            out.push_back(i->x());
        return out;
    }
};

TEST_F(InventoryTest, InsertedItemsTakeTheirSlotsNewestFirstInEitherDirection)
{
    struct Case {
        int direction;
        std::vector<double> xs;
    };
    // From left to right the slots are at 10, 10 + 60 and 10 + 120; from right to left the step is
    // subtracted, giving 10, -50 and -110. In both directions the newest item has the first slot.
    for (const Case& c : {Case{Inventory::LTR, {10, 70, 130}}, Case{Inventory::RTL, {10, -50, -110}}}) {
        auto b = bar({10, 5}, {60, 0}, c.direction);
        for (const char* n : {"InvA_GD", "InvB_GD", "InvC_GD"})
            b->insert(use(n));
        EXPECT_EQ(xs(*b), c.xs) << c.direction;
        EXPECT_EQ(b->items().front()->itemClass()->simpleName(), "InvC_GD");
        for (auto& i : b->items())
            EXPECT_EQ(i->y(), 5);
        // Taken down before the next case puts another bar on the stage.
        b->destroy();
    }
}

TEST_F(InventoryTest, ArrowsPageAndARemovalStepsBack)
{
    const platform::Class& right = enginetest::graphicClass("InvRight_GD", {"r"}, 2);
    const platform::Class& left = enginetest::graphicClass("InvLeft_GD", {"l"}, 2);
    auto b = bar({0, 0}, {60, 0}, Inventory::LTR, Inventory::createScrollSettings(2, &right, &left));
    // The arrows are moved to places of their own, clear of the slots at 0, 60 and 120, so that a
    // tap reaches the arrow.
    b->rightArrow()->setX(300);
    b->leftArrow()->setX(400);
    for (const char* n : {"InvA_GD", "InvB_GD", "InvC_GD"})
        b->insert(use(n));
    // Spells the visible items by one letter each: the character at index 3 of "InvA_GD" is "A".
    auto shown = [&] {
        std::string s;
        for (auto& i : b->items())
            if (i->visible())
                s += i->itemClass()->simpleName().substr(3, 1);
        return s;
    };
    // The list is C, B, A, and two are shown starting with the first. There is more to the right
    // and nothing to the left, so just the right arrow is visible.
    EXPECT_EQ(shown(), "CB");
    EXPECT_TRUE(b->rightArrow()->visible());
    EXPECT_FALSE(b->leftArrow()->visible());

    platform::testing::tap(p, *b->rightArrow());
    // The first shown index is now 1, the last start that still fills both places.
    EXPECT_EQ(shown(), "BA");
    EXPECT_TRUE(b->leftArrow()->visible());
    EXPECT_FALSE(b->rightArrow()->visible());

    // Removes B and leaves C and A. Starting at index 1 would show A alone, so the bar steps back
    // to 0 and shows both.
    b->items()[1]->removeSelf();
    EXPECT_EQ(b->firstShown(), 0u);
    EXPECT_EQ(shown(), "CA");
}

TEST_F(InventoryTest, FramesBehaviourNeedsMultiFrameArrows)
{
    const platform::Class& flat = enginetest::graphicClass("InvFlatArrow_GD", {"a"}, 0);
    // The error comes while the bar is being built, before anything is inserted.
    EXPECT_NE(enginetest::thrown([&] {
                  bar({0, 0}, {60, 0}, 1, Inventory::createScrollSettings(2, &flat, &flat, Inventory::FRAMES));
              }).find("multi-frame clips to use the 'Inventory.FRAMES' behaviour"),
              std::string::npos);

    // Settings made without arrow graphics turn on drag scrolling. The number 2 then hides
    // nothing, and all three items stay visible.
    auto drag = Inventory::createScrollSettings(2);
    auto b = bar({0, 0}, {60, 0}, 1, drag);
    ASSERT_TRUE(b->scrollSettings()->drag);
    for (const char* n : {"InvA_GD", "InvB_GD", "InvC_GD"})
        b->insert(use(n));
    for (auto& i : b->items())
        EXPECT_TRUE(i->visible()) << "drag scrolling shows every item";
}

TEST_F(InventoryTest, ASecondItemOfAClassAddsToTheAmountOrIsRejected)
{
    // Has to exist before the inserts, so that it catches the warning the second rock causes.
    enginetest::TraceCapture traces;
    auto b = bar({0, 0}, {60, 0});
    b->insert(use("InvCoin_GD", 2));
    b->insert(use("InvCoin_GD", 3));
    // The second coin is not added to the list; its 3 is added to the 2 already there.
    ASSERT_EQ(b->items().size(), 1u);
    EXPECT_EQ(Inventory::getItem(&invGraphic("InvCoin_GD"))->getAmount(), 5u);
    // The amount asked for is a minimum: with 5 coins, 5 is enough and 6 is not.
    EXPECT_TRUE(Inventory::hasItem(&invGraphic("InvCoin_GD"), 5));
    EXPECT_FALSE(Inventory::hasItem(&invGraphic("InvCoin_GD"), 6));

    b->insert(use("InvRock_GD", 1, false));
    b->insert(use("InvRock_GD", 1, false));
    // The coins and one rock. A rock has no field to show an amount of 2, so the second one is
    // dropped and the first stays as it is.
    EXPECT_EQ(b->items().size(), 2u);
    EXPECT_EQ(traces.count("Warning: injection of the same item ('[class InvRock_GD]') into the inventory but no text "
                           "field found inside it, injection rejected to prevent an error."),
              1);
}

TEST_F(InventoryTest, TakenAndUsedItemsAreRememberedUntilANewInventory)
{
    const platform::Class* rock = &invGraphic("InvRock_GD", false);
    auto b = bar({0, 0}, {60, 0});
    b->insert(use("InvRock_GD", 1, false));
    // An item that removes itself from the bar counts as used, and it stays on record as taken
    // although hasItem no longer finds it.
    Inventory::getItem(rock)->removeSelf();
    EXPECT_FALSE(Inventory::hasItem(rock));
    EXPECT_TRUE(Inventory::tookItem(rock));
    EXPECT_TRUE(Inventory::usedItem(rock));
    EXPECT_EQ(b->numChildren(), 1u) << "only the background is left";
    // Building a second bar clears both memories and becomes the instance, even though the first
    // bar still exists.
    auto fresh = bar({0, 0}, {60, 0});
    EXPECT_FALSE(Inventory::tookItem(rock));
    EXPECT_FALSE(Inventory::usedItem(rock));
    EXPECT_EQ(Inventory::instance(), fresh.operator->());
}

TEST_F(InventoryTest, UseItemsAreSelectedCombinedAndDeselected)
{
    auto b = bar({0, 0}, {60, 0});
    auto heard = platform::make<Combined>();
    b->addEventListener(ItemEvent::USE_INV, heard.operator->(), &Combined::on);
    // The Refs are kept, as the items are tapped and compared by address below.
    auto rope = use("InvRope_GD");
    auto hook = use("InvHook_GD");
    b->insert(rope);
    b->insert(hook);

    platform::testing::tap(p, *rope);
    EXPECT_EQ(b->selected(), rope.operator->());
    EXPECT_EQ(rope->filters(), std::vector<platform::GlowFilter>{Inventory::DEFAULT_GLOW});
    // With the rope selected, this tap sends one combination event, and the selection with its
    // glow moves on to the hook.
    platform::testing::tap(p, *hook);
    EXPECT_EQ(heard->lines, std::vector<std::string>{"InvRope_GD+InvHook_GD"});
    EXPECT_EQ(b->selected(), hook.operator->());
    EXPECT_TRUE(rope->filters().empty());

    // The hook is the selected item now, so tapping it again only takes the selection back.
    platform::testing::tap(p, *hook);
    EXPECT_EQ(b->selected(), nullptr);
    EXPECT_TRUE(hook->filters().empty());
    EXPECT_EQ(heard->lines.size(), 1u) << "a second click deselects without combining";
}

TEST_F(InventoryTest, ASelectedPictureFollowsThePointerAndGoesBack)
{
    auto b = bar({0, 0}, {60, 0});
    auto lamp = use("InvLamp_GD", 1, true, true);
    b->insert(lamp);
    platform::testing::tap(p, *lamp);
    platform::DisplayObject* obj = lamp->getInner("obj", true);
    ASSERT_TRUE(lamp->drag());
    // The inner picture follows the pointer while the item itself stays in its slot. At (300, 200)
    // it hangs 10 to the right and 20 below, on stage coordinates.
    p.pointerMove(300, 200);
    EXPECT_EQ(obj->localToGlobal({0, 0}), (Point{310, 220}));
    b->clearSelected();
    // Clearing the selection puts the picture back at its own place inside the item and ends the
    // drag.
    EXPECT_EQ(obj->x(), 10);
    EXPECT_EQ(obj->y(), 10);
    EXPECT_FALSE(lamp->drag());
}

TEST_F(InventoryTest, ItemsShowTheirTooltipsOnlyWhileTheyCanBeClicked)
{
    using com::quorvane::display::Tooltip;
    const platform::Class& tip = testsupport::drawn(
        "InvTip_GD", 0, 0, 0, {testsupport::box("bgcenter", {0, 0, 30, 20}), testsupport::text("txt", {0, 0, 30, 20})});
    Tooltip::init(p.stage(), &tip, true);
    // The text is bound to the graphic class, not to one item, so it can be set before an item of
    // that class exists.
    Inventory::bindTooltip(&invGraphic("InvTipKey_GD", true, true), "An old key");
    // Apart by more than an item's amount field is wide.
    auto b = bar({0, 0}, {150, 0});
    auto key = use("InvTipKey_GD", 1, true, true);
    auto coin = use("InvCoin_GD");
    b->insert(key);
    b->insert(coin);
    // Moves the pointer over the item and tells whether a tooltip is up.
    auto tipOver = [&](const InventoryItem& item) {
        platform::Rectangle r = item.getBounds(nullptr);
        // Leaves the item first, so that the next move enters it anew. Otherwise a tooltip from
        // the previous check could be mistaken for a new one.
        p.pointerMove(500, 500);
        p.pointerMove(r.x + 5, r.y + 5);
        return Tooltip::instance() != nullptr;
    };
    EXPECT_TRUE(tipOver(*key));
    EXPECT_FALSE(tipOver(*coin)) << "no tooltip registered for its class";
    b->disable();
    EXPECT_FALSE(tipOver(*key)) << "a disabled bar";
    b->enable();
    EXPECT_TRUE(tipOver(*key));
    // The tap selects the key and starts dragging its picture. Tooltips have to stay away until
    // the selection is cleared.
    platform::testing::tap(p, *key);
    ASSERT_TRUE(key->drag());
    EXPECT_FALSE(tipOver(*key)) << "while its picture is dragged";
    b->clearSelected();
    EXPECT_TRUE(tipOver(*key));
}

TEST_F(InventoryTest, AnimatedSlotsKeepClicksOutUntilTheirTweensEnd)
{
    auto b = bar({0, 0}, {60, 0});
    Inventory::setAnimated(true);
    auto rope = use("InvRope_GD");
    b->insert(rope);
    b->insert(use("InvHook_GD"));
    // Both inserts have just started their tweens, so this tap must have no effect.
    platform::testing::tap(p, *rope);
    EXPECT_EQ(b->selected(), nullptr) << "the bar is disabled while items move";
    p.advance(600);
    // The hook was inserted last and took the slot at 0; the rope moved on by one step of 60.
    EXPECT_EQ(rope->x(), 60);
    platform::testing::tap(p, *rope);
    EXPECT_EQ(b->selected(), rope.operator->());
    b->clearSelected();

    // Removal happens in two stages. The item leaves the list at once, so counts and lookups are
    // right immediately, but it stays a child of the bar until its tween ends.
    rope->removeSelf();
    EXPECT_EQ(b->items().size(), 1u) << "out of the list at once";
    EXPECT_EQ(rope->parent(), b.operator->()) << "still sliding out";
    p.advance(100);
    EXPECT_EQ(rope->parent(), b.operator->());
    // 300 have passed since the removal, and the item is now detached.
    p.advance(200);
    EXPECT_EQ(rope->parent(), nullptr);
    // Gives the remaining item time to finish its move as well, because the bar takes no clicks
    // while a tween is running.
    p.advance(300);
    platform::testing::tap(p, *b->items().front());
    EXPECT_EQ(b->selected(), b->items().front().operator->()) << "clicks come back once every tween has ended";
}

TEST_F(InventoryTest, AnItemRemovedDuringItsArrivalEffectStaysRemoved)
{
    const platform::Class& sparkle = enginetest::graphicClass("InvSparkle_GD", {"s"}, 3);
    auto b = bar({0, 0}, {60, 0}, 1, std::nullopt, &sparkle);
    auto kept = use("InvKept_GD");
    auto gone = use("InvGone_GD");
    b->insert(kept);
    b->insert(gone);
    // With an arrival effect, insert does not make the item a child of the bar yet; that happens
    // when the effect is over.
    EXPECT_EQ(gone->parent(), nullptr) << "waits for its effect";
    gone->removeSelf();
    // Both effects have ended by now. The kept item's arrival proves it, so the other one's
    // absence means that its pending arrival was dropped.
    p.advance(200);
    EXPECT_EQ(kept->parent(), b.operator->());
    EXPECT_EQ(gone->parent(), nullptr);
}

TEST_F(InventoryTest, ResizeAnchorsTheBar)
{
    struct Case {
        Inventory::Loc loc;
        double x;
    };
    double stageWidth = p.stage().stageWidth();
    // A point as location gives the same x as the left anchor, 0, whatever the point is here.
    for (const Case& c : {Case{std::string(Inventory::RIGHT), stageWidth - 40 + 3},
                          Case{std::string(Inventory::LEFT), 0}, Case{Point{50, 50}, 0}}) {
        auto b = platform::make<Inventory>(&enginetest::graphicClass("InvBarBox_GD", {"bg"}, 0), c.loc, Point{60, 0});
        // Matches none of the expected results, so a resize that leaves x alone fails in each
        // case.
        b->setX(77);
        b->resize();
        EXPECT_EQ(b->x(), c.x);
        EXPECT_EQ(b->y(), 0);
    }
}

TEST_F(InventoryTest, ASavedBarComesBackInItsOrder)
{
    auto b = bar({0, 0}, {60, 0});
    for (const char* n : {"InvA_GD", "InvB_GD", "InvC_GD"})
        b->insert(use(n, 2));
    // The list is C, B, A at this point, so this names B.
    b->items()[1]->setName("middle");
    // Taking A out and putting it back moves it to the front, so the saved order A, C, B is not
    // the order in which the items first came in. Its amount of 4 also differs from the others' 2.
    Inventory::getItem(&invGraphic("InvA_GD"))->removeSelf();
    b->insert(use("InvA_GD", 4));
    platform::Record saved = b->getSavedState();

    // A new bar remembers no taken items, so the last check passes only if loading the state
    // brings that knowledge back.
    auto other = bar({0, 0}, {60, 0});
    other->loadSavedState(saved);
    std::vector<std::string> order;
    for (auto& i : other->items())
        order.push_back(i->itemClass()->simpleName() + "/" + std::to_string(i->getAmount()) + "/" + i->name());
    // Items without a given name are compared with the original bar's names, which must survive
    // the round trip too.
    EXPECT_EQ(order[0], "InvA_GD/4/" + b->items()[0]->name());
    EXPECT_EQ(order[1], "InvC_GD/2/" + b->items()[1]->name());
    EXPECT_EQ(order[2], "InvB_GD/2/middle");
    EXPECT_TRUE(Inventory::tookItem(&invGraphic("InvA_GD")));
}

struct TouchInventoryTest : InventoryTest {
    // Runs the same set-up as an Android device.
    TouchInventoryTest() : InventoryTest(platform::DeviceKind::Android) {}
};

TEST_F(TouchInventoryTest, AQuickPressClicksAndAHeldPressScrolls)
{
    // Three items in a bar that shows two leave one slot of 60 to scroll, in line with the
    // starting x of -60 checked below.
    auto b = bar({100, 0}, {60, 0}, 1, Inventory::createScrollSettings(2));
    for (const char* n : {"InvPebbleA_GD", "InvPebbleB_GD", "InvPebbleC_GD"})
        b->insert(use(n, 1, false));
    ASSERT_TRUE(b->isMobile());
    ASSERT_EQ(b->x(), -60) << "an overflowing bar starts at its drag limit";
    InventoryItem& first = *b->items()[0];
    platform::Rectangle r = first.getBounds(nullptr);
    // A point inside the first item, in stage coordinates. It stays usable for all presses up to
    // the final scroll because the bar does not move before that.
    Point at{r.x + 20, r.y + 20};

    p.pointerDown(at.x, at.y);
    p.advance(100);
    p.pointerUp(at.x, at.y);
    EXPECT_EQ(b->selected(), &first) << "a quick press clicks";
    // Cleared so that the next check for no selection means something.
    b->clearSelected();

    p.pointerDown(at.x, at.y);
    p.advance(100);
    // 60 to the side is one whole slot further, so the release falls on the neighbour and selects
    // neither item.
    p.pointerUp(at.x + 60, at.y);
    EXPECT_EQ(b->selected(), nullptr) << "released over another item";

    double x = b->x();
    p.pointerDown(at.x, at.y);
    // Holding for 200 turns the press into a scroll; the presses of 100 above still counted as
    // quick.
    p.advance(200);
    // The first move sets the starting point and the second one scrolls from it. From +10 to +40
    // makes 30, the distance the bar is expected to have moved at the end.
    p.pointerMove(at.x + 10, at.y);
    p.pointerMove(at.x + 40, at.y);
    p.pointerUp(at.x + 40, at.y);
    p.advance(20);
    EXPECT_EQ(b->selected(), nullptr) << "a held press does not click";
    EXPECT_EQ(b->x(), x + 30) << "scrolled by the pointer's movement";
}

} // namespace
