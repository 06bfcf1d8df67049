/*
 * Drives a QuestEngine through rooms, popups, item actions, inventory events and resizing, mostly
 * by sending the events that a game would send. The engine holds one view for the room and puts
 * one popup layer directly above it, so many checks count or compare the children of the engine's
 * own sprite. The rooms write the popup closings they hear into a shared journal, which shows both
 * the receiver and the order. Item actions and combinations live in a table that appears with the
 * first action and goes with the end of a game. The last test checks the mobile engine's screen
 * size on a platform of its own.
 */
#include "engine/Ventora/QuestEngine.h"
#include "engine/Ventora/InteractiveScreen.h"
#include "engine/Ventora/MobileQuestEngine.h"
#include "engine/Ventora/PopupExtension.h"
#include "engine/Ventora/PopupScreen.h"
#include "engine/Ventora/QuestView.h"
#include "engine/Ventora/UseItem.h"
#include "engine/Ventora/events/InventoryEvent.h"
#include "engine/Ventora/events/ItemEvent.h"
#include "engine/Ventora/events/UseEvent.h"
#include "engine/display/View.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/support/TestGraphics.h"
#include "engine/support/Thrown.h"
#include "engine/support/TraceCapture.h"
#include "engine/utils/FunctionReference.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/Sound.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using com::quorvane::display::View;
using com::quorvane::display::events::EngineEvent;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::Ventora::InteractiveScreen;
using com::quorvane::Ventora::MobileQuestEngine;
using com::quorvane::Ventora::PopupExtension;
using com::quorvane::Ventora::PopupScreen;
using com::quorvane::Ventora::QuestEngine;
using com::quorvane::Ventora::QuestView;
using com::quorvane::Ventora::UseItem;
using com::quorvane::Ventora::events::InventoryEvent;
using com::quorvane::Ventora::events::ItemEvent;
using com::quorvane::Ventora::events::UseEvent;
namespace display = com::quorvane::display;
using enginetest::thrown;
using Lines = std::vector<std::string>;

namespace {

// Rooms are built by the engine from their class and cannot be handed a log, so they write through
// this pointer. Lines noted while it is null are dropped.
Lines* journal = nullptr;
void note(std::string line)
{
    if (journal)
        journal->push_back(std::move(line));
}

/// A sprite of `width` by `height` with the named 40 by 40 parts along its top edge.
const platform::Class& drawnClass(const std::string& name, double width, double height, Lines parts = {})
{
    // The factory runs later, whenever an object of the class is made, so it holds copies of the
    // size and the part names. The parts start at x = 100 and stand 50 apart: a second one would
    // begin at 150, leaving a gap of 10 after the first.
    return platform::ClassRegistry::global().add(
        "test::" + name, &platform::Sprite::staticClass(),
        [width, height, parts](const platform::Class& self, const platform::Value*) {
            auto sprite = platform::make<platform::Sprite>();
            sprite->graphics().beginFill(0x202020);
            sprite->graphics().drawRect(0, 0, width, height);
            for (std::size_t i = 0; i < parts.size(); ++i)
                sprite->addChild(enginetest::box(parts[i], 100 + double(i) * 50));
            sprite->setObjectClass(self);
            return platform::RefPtr<platform::Object>(sprite);
        });
}

/// A room that writes the popups it hears closing into the journal.
class LoggedRoom : public InteractiveScreen {
public:
    // `name` is copied into the listener because the listener outlives the constructor. An event
    // without a screen is written as "none", which keeps the line readable when the sender forgot
    // it.
    explicit LoggedRoom(std::string name) : InteractiveScreen(&drawnClass(name + "GD", 1280, 720))
    {
        addEventListener(ScreenEvent::CLOSE_POPUP, this, [name](platform::Event& e) {
            auto& se = static_cast<ScreenEvent&>(e);
            note("close_popup@" + name + " " + (se.screen() ? se.screen()->simpleName() : std::string("none")));
        });
    }
};

class Hall : public LoggedRoom {
    PLATFORM_CLASS()
public:
    Hall() : LoggedRoom("Hall") {}
};

class Cellar : public LoggedRoom {
    PLATFORM_CLASS()
public:
    Cellar() : LoggedRoom("Cellar") {}
};

class Safe : public PopupExtension {
    PLATFORM_CLASS()
public:
    Safe() : PopupExtension(&drawnClass("SafeGD", 600, 400, {"closebtn"})) {}
};

class Chest : public PopupExtension {
    PLATFORM_CLASS()
public:
    Chest() : PopupExtension(&drawnClass("ChestGD", 500, 300, {"closebtn"})) {}
    using PopupExtension::mirrorOn;
};

// The rooms name InteractiveScreen as their base, since LoggedRoom between them has no class
// record of its own.
PLATFORM_DEFINE_CLASS(Hall, "test.rooms::Hall", InteractiveScreen::staticClass())
PLATFORM_DEFINE_CLASS(Cellar, "test.rooms::Cellar", InteractiveScreen::staticClass())
PLATFORM_DEFINE_CLASS(Safe, "test.rooms::Safe", PopupExtension::staticClass())
PLATFORM_DEFINE_CLASS(Chest, "test.rooms::Chest", PopupExtension::staticClass())

/// The inventory bar's listeners, reachable without the bar.
struct InventorySideEngine : QuestEngine {
    using QuestEngine::clickInventoryItem;
    using QuestEngine::combineItems;
};

struct QuestEngineTest : ::testing::Test {
    // The stage is 1920 by 1200 while the rooms are drawn at 1280 by 720. The differing
    // proportions leave a margin that the resize test can measure. The platform comes first among
    // the members, as the engine and the view need it to exist.
    platform::Platform platform{platform::testing::fixtureOptions(1920, 1200), platform::Platform::Screen::Headless};
    platform::Ref<InventorySideEngine> engine = platform::make<InventorySideEngine>();
    platform::Ref<QuestView> view = platform::make<QuestView>();
    Lines log;

    QuestEngineTest()
    {
        // Set before the engine is wired, so nothing a room notes can be missed.
        journal = &log;
        platform.stage().addChild(engine->engineView());
        engine->init(*view);
    }
    // `log` is the last member and is therefore destroyed first, before the view and the engine.
    // Clearing the pointer here keeps a late event during their destruction from writing into a
    // list that is gone.
    ~QuestEngineTest() override { journal = nullptr; }

    Hall& enterHall()
    {
        // Loading comes first because the unchecked cast below holds only when Hall is the shown
        // screen.
        engine->loadScreen(&Hall::staticClass());
        return static_cast<Hall&>(*view->shownScreen());
    }
    platform::Sprite& engineView() { return engine->engineView(); }
};

} // namespace

TEST_F(QuestEngineTest, APopupNeedsItsFrameUnlessItOpensWithoutOne)
{
    Hall& hall = enterHall();
    // Without the second argument a popup opens in a frame, and no frame graphic has been set
    // here. The error has to come before anything is shown: the one child counted below is the
    // view.
    EXPECT_EQ(thrown([&] { hall.createPopup(&Safe::staticClass()); }),
              "A popup graphics class was not set, please set a popup graphics class using the "
              "Engine.setPopupGraphics method");
    EXPECT_EQ(engineView().numChildren(), 1u) << "nothing shown";

    hall.createPopup(&Safe::staticClass(), false);
    PopupScreen* layer = engine->popupLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->parent(), &engineView());
    // The layer goes directly above the view, so it covers the room and nothing else the engine
    // may hold higher up.
    EXPECT_EQ(engineView().getChildIndex(*layer), engineView().getChildIndex(*view) + 1);
    EXPECT_EQ(layer->numChildren(), 2u) << "the popup and its own close button, no frame";
    EXPECT_EQ(&PopupScreen::popup()->objectClass(), &Safe::staticClass());
    EXPECT_EQ(View::currentScreen(), &hall) << "the room stays the main screen";
}

TEST_F(QuestEngineTest, OpeningASecondPopupReplacesTheFirstInTheSameLayer)
{
    Hall& hall = enterHall();
    hall.createPopup(&Safe::staticClass(), false);
    PopupScreen* layer = engine->popupLayer();
    hall.createPopup(&Chest::staticClass(), false);
    EXPECT_EQ(engine->popupLayer(), layer);
    EXPECT_EQ(&PopupScreen::popup()->objectClass(), &Chest::staticClass());
    // Counted by type because the layer also holds the close button; a plain child count could not
    // tell a leftover popup from a button. Each match adds 1.
    int popups = 0;
    for (std::size_t i = 0; i < layer->numChildren(); ++i)
        popups += dynamic_cast<PopupExtension*>(&layer->getChildAt(i)) != nullptr;
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(engineView().numChildren(), 2u);
}

TEST_F(QuestEngineTest, TheCloseButtonTellsTheRoomWhichPopupClosed)
{
    Hall& hall = enterHall();
    // Tied to Safe, so it runs when the room comes back from that popup.
    hall.addEnterFunc(com::quorvane::utils::Callback([](std::span<const platform::Value>) { note("back from safe"); }),
                      &Safe::staticClass());
    hall.createPopup(&Safe::staticClass(), false);
    PopupScreen& layer = *engine->popupLayer();
    platform::testing::tap(platform, *layer.closebtn());
    // Fixes the order: the room first hears which popup closed, and its enter function runs after
    // that.
    EXPECT_EQ(log, (Lines{"close_popup@Hall Safe", "back from safe"}));
    EXPECT_EQ(layer.parent(), nullptr);
    EXPECT_EQ(PopupScreen::popup(), nullptr);

    log.clear();
    // The same layer object is used again for this opening, so the reference taken above is still
    // the right one to check.
    hall.createPopup(&Safe::staticClass(), false);
    engine->removePopup();
    EXPECT_EQ(log, Lines{}) << "closed by the game: no event, no enter animation";
    EXPECT_EQ(layer.parent(), nullptr);
}

TEST_F(QuestEngineTest, PopupLayerLivesUntilDestroyPopups)
{
    // With no layer yet, removing and destroying popups must be harmless and the lookup must
    // answer null.
    engine->removePopup();
    engine->destroyPopups();
    EXPECT_EQ(engine->getPopupScreen(&Safe::staticClass()), nullptr);

    Hall& hall = enterHall();
    hall.createPopup(&Safe::staticClass(), false);
    // Holds the old layer beyond `destroyPopups`. Its parent can then still be read, and the new
    // layer cannot land on the same address and make the later comparison meaningless.
    platform::Ref<PopupScreen> first(*engine->popupLayer());
    display::Screen* safe = engine->getPopupScreen(&Safe::staticClass());
    EXPECT_EQ(safe, PopupScreen::popup());
    engine->destroyPopups();
    EXPECT_EQ(engine->popupLayer(), nullptr);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(View::currentScreen(), &hall);

    hall.createPopup(&Safe::staticClass(), false);
    EXPECT_NE(engine->popupLayer(), first.operator->());
    // Called with a popup still open: `endGame` has to take the layer without a `removePopup`
    // before it.
    engine->endGame();
    EXPECT_EQ(engine->popupLayer(), nullptr) << "the end of a game takes the popups";
}

TEST_F(QuestEngineTest, ADestroyFromElsewhereTakesTheViewAndWaitsForTheNextInit)
{
    enterHall().createPopup(&Safe::staticClass(), false);
    // The event is sent to the engine itself, as if something else had ordered the destruction.
    // The engine must then let go of the view, of the popup layer and of its listeners on the
    // view.
    engine->dispatchEvent(EngineEvent(EngineEvent::DESTROY));
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_EQ(engine->popupLayer(), nullptr);
    view->dispatchEvent(ItemEvent(ItemEvent::LOOK, &Safe::staticClass(), nullptr, nullptr, {}, {}, true, false));
    EXPECT_EQ(engine->popupLayer(), nullptr) << "the old view is no longer heard";

    auto next = platform::make<QuestView>();
    engine->init(*next);
    // The same LOOK that the old view sent in vain now opens a popup, which shows that `init`
    // connects the view it is given.
    next->dispatchEvent(ItemEvent(ItemEvent::LOOK, &Safe::staticClass(), nullptr, nullptr, {}, {}, true, false));
    EXPECT_NE(engine->popupLayer(), nullptr) << "the next view is wired at its init";
}

TEST_F(QuestEngineTest, APopupThatReplacesTheRoomClosesIntoTheNewRoom)
{
    enterHall().createPopup(&Safe::staticClass(), false);
    PopupScreen& layer = *engine->popupLayer();
    // Called on the popup and not on the room. The close is noted by Cellar and not by Hall, so
    // the new room must already be in place when the popup closes.
    static_cast<Safe&>(*PopupScreen::popup()).switchToOther(&Cellar::staticClass(), true);
    EXPECT_EQ(View::currentScreenClass(), &Cellar::staticClass());
    EXPECT_EQ(log, Lines{"close_popup@Cellar Safe"});
    EXPECT_EQ(layer.parent(), nullptr);
}

TEST_F(QuestEngineTest, AUseRunsTheItemsActionWithItsScreens)
{
    const platform::Class& lever = enginetest::graphicClass("LeverGD", {"handle"}, 0);
    Hall& hall = enterHall();
    // No action exists yet, so the whole table is missing. That is a different error from the one
    // at the end of the test, where the table exists but has no entry for the door.
    ItemEvent stray(ItemEvent::USE, &lever);
    EXPECT_EQ(thrown([&] { view->dispatchEvent(stray); }),
              "_useItemsActions is not defined, need to create item actions using createItemActions");

    std::vector<const display::Screen*> handed;
    hall.createUseItem(&lever).addAction(UseItem::Function([&](std::span<const platform::Value> args) {
                                             for (const platform::Value& a : args)
                                                 handed.push_back(a.as<display::Screen>());
                                             return platform::Value();
                                         }),
                                         {}, {&Cellar::staticClass()});
    platform::testing::tap(platform, *hall.getItem(&lever));
    ASSERT_EQ(handed.size(), 1u);
    // One argument arrives, the screen the action listed, and it is the same object that
    // `getScreen` returns. Cellar is not the shown room, so the engine supplies it from its own
    // store.
    EXPECT_EQ(handed[0], &engine->getScreen(&Cellar::staticClass())) << "the cached screen, built when asked";

    const platform::Class& door = enginetest::graphicClass("DoorGD", {"knob"}, 0);
    ItemEvent unknown(ItemEvent::USE, &door);
    EXPECT_EQ(thrown([&] { view->dispatchEvent(unknown); }),
              "An item action is required for screenItemClass: [class DoorGD]");
}

TEST_F(QuestEngineTest, CombinationsAreStoredUnderTheirPairAndRunInEitherOrder)
{
    const platform::Class& invA = enginetest::graphicClass("InvRope", {"r"}, 0);
    const platform::Class& invB = enginetest::graphicClass("InvHook", {"h"}, 0);
    const platform::Class& invC = enginetest::graphicClass("InvSoap", {"s"}, 0);
    // Names hook first and rope second, while the combination below is stored as rope, then hook.
    ItemEvent hookOnRope(ItemEvent::USE_INV, &invB, nullptr, nullptr, platform::Value(invA));
    EXPECT_EQ(thrown([&] { engine->combineItems(hookOnRope); }),
              "_useItemsActions is not defined, need to create item actions using createItemActions");

    Hall& hall = enterHall();
    std::vector<const platform::Object*> calledWith;
    // Notes the first argument, which is the room for a combination.
    auto record = [&](std::span<const platform::Value> args) { calledWith.push_back(args[0].asObject().get()); };
    engine->createInvActions(&invA, &invB, nullptr, record);
    const auto& table = engine->useItemsActions();
    ASSERT_TRUE(table);
    // The table is keyed by the first class and then the second, so the reverse pair has no entry.
    // The lookup itself has to try both orders.
    EXPECT_FALSE(table->contains(&invB)) << "only the given order is stored";
    const auto& entry = std::get<QuestEngine::Combination>(table->at(&invA).at(&invB));
    EXPECT_EQ(entry.item, nullptr);
    ASSERT_TRUE(entry.func.isReference()) << "kept as a stored reference, for saving";
    // The name is built from both classes and the result item, with "noResultItem" standing in for
    // the null passed above. Changing its make-up would change the name under which the function
    // is saved.
    EXPECT_EQ(entry.func.reference()->func(), "InvAction|[class InvRope]|[class InvHook]|noResultItem");

    engine->combineItems(hookOnRope);
    ItemEvent soapOnRope(ItemEvent::USE_INV, &invC, nullptr, nullptr, platform::Value(invA));
    // Soap and rope have no combination. The call does nothing and raises no error, so the list
    // below holds the one entry from the hook.
    engine->combineItems(soapOnRope);
    EXPECT_EQ(calledWith, (std::vector<const platform::Object*>{&hall})) << "found the other way round, with the room";

    auto click = com::quorvane::utils::FunctionReference::createFunctionReference(
        "test.click", [&](std::span<const platform::Value> args) {
            record(args);
            return platform::Value();
        });
    ItemEvent clicked(ItemEvent::CLICK, nullptr, nullptr, nullptr,
                      platform::Value(platform::RefPtr<platform::Object>(click)));
    // A click carries its function in the event's value and needs no entry in the table; it raises
    // the number of notes from one to two.
    engine->clickInventoryItem(clicked);
    EXPECT_EQ(calledWith.size(), 2u);

    engine->endGame();
    EXPECT_FALSE(engine->useItemsActions()) << "the table ends with the game";
}

TEST_F(QuestEngineTest, InventoryDisableAndEnableSwapStrictlyPerSender)
{
    // Looks at the view's listeners, which show what the engine is waiting for. It listens for
    // disable or for enable, and each event it hears swaps the one for the other.
    auto waitsForEnable = [&] { return view->hasEventListener(InventoryEvent::ENABLE_INVENTORY); };
    // An enable with no disable before it is not being listened for, so it must leave the
    // listeners unchanged.
    view->dispatchEvent(InventoryEvent(InventoryEvent::ENABLE_INVENTORY));
    EXPECT_FALSE(waitsForEnable());
    view->dispatchEvent(InventoryEvent(InventoryEvent::DISABLE_INVENTORY));
    EXPECT_TRUE(waitsForEnable());
    EXPECT_FALSE(view->hasEventListener(InventoryEvent::DISABLE_INVENTORY)) << "a second disable waits";
    view->dispatchEvent(InventoryEvent(InventoryEvent::ENABLE_INVENTORY));
    EXPECT_FALSE(waitsForEnable());
    EXPECT_TRUE(view->hasEventListener(InventoryEvent::DISABLE_INVENTORY));
}

TEST_F(QuestEngineTest, APickupPlaysTheSoundUnlessItsAnimationHasItsOwn)
{
    const platform::Class& sound = platform::ClassRegistry::global().add(
        "test::PickupSound", &platform::objectClassInfo(), [](const platform::Class&, const platform::Value*) {
            // The samples are filled so that the sound has some length and counts as playing when
            // the test looks.
            platform::PcmData pcm;
            pcm.samples.assign(platform::PcmData::SAMPLE_RATE / 10, 100);
            return platform::RefPtr<platform::Object>(platform::make<platform::Sound>(pcm));
        });
    auto preAnim = [](std::initializer_list<std::pair<const char*, platform::Value>> fields) {
        platform::Record r;
        for (const auto& [k, v] : fields)
            r[k] = v;
        return platform::Value(r);
    };
    struct Case {
        const char* what;
        platform::Value preAnim;
        bool heard;
    };
    const platform::Class& actor = enginetest::graphicClass("PickerGD", {"hand"}, 0);
    // The rows give the rule: the pickup sound stays silent when the animation names an actor
    // class or sets "sound" to false. A record with neither still plays it, so a missing "sound"
    // is not the same as false.
    std::vector<Case> cases{{"no animation", {}, true},
                            {"an animation without actor", preAnim({{"anim", 2}}), true},
                            {"sound true", preAnim({{"sound", true}}), true},
                            {"an actor of its own", preAnim({{"actorClass", platform::Value(actor)}}), false},
                            {"sound false", preAnim({{"sound", false}}), false}};
    // Sent before a sound is set, to show that a pickup without one is silent and not an error.
    view->dispatchEvent(ItemEvent(ItemEvent::PICKUP));
    EXPECT_EQ(platform.audio().playingCount(), 0u) << "no pickup sound set";
    QuestEngine::setPickupSound(&sound);
    for (const Case& c : cases) {
        // Sounds from earlier rows may still be playing, so each row compares the count with the
        // one taken just before its event.
        std::size_t before = platform.audio().playingCount();
        view->dispatchEvent(ItemEvent(ItemEvent::PICKUP, nullptr, nullptr, nullptr, {}, {}, true, true, c.preAnim));
        EXPECT_EQ(platform.audio().playingCount() - before, c.heard ? 1u : 0u) << c.what;
    }
}

TEST_F(QuestEngineTest, ResizeScalesTheViewAndThePopupLayerToTheScreenWidth)
{
    enginetest::TraceCapture traces;
    // With no room in the view, `resize` returns before it traces or scales anything, and the
    // scale stays 1.
    QuestEngine::resize();
    EXPECT_EQ(traces.count("Resizing"), 0) << "no screen, nothing to scale";
    EXPECT_EQ(view->scaleX(), 1);

    Hall& hall = enterHall();
    QuestEngine::resize();
    // The width decides: 1920 / 1280 = 1.5, so the height becomes 720 * 1.5 = 1080. The 1200 high
    // stage then has 120 left over, half of it above the view, which gives y = 60 and an offset of
    // -60. The ratio is the way back, 1280 / 1920 = 2/3.
    EXPECT_DOUBLE_EQ(view->width(), 1920);
    EXPECT_DOUBLE_EQ(view->height(), 1080);
    EXPECT_DOUBLE_EQ(view->y(), 60);
    EXPECT_DOUBLE_EQ(View::resizeViewOffset(), -60);
    EXPECT_DOUBLE_EQ(View::resizeViewRatio().x, 2.0 / 3);
    EXPECT_DOUBLE_EQ(View::resizeViewRatio().y, 2.0 / 3);
    for (const char* line : {"Resizing", "STAGE (stageSize)", "ORIGINAL (size)", "ORIGINAL_R (originalRatio)",
                             "FINAL (_view)", "OFFSET (offset)", "resized_offset", "resized_ratio", "-----"})
        EXPECT_EQ(traces.count(line), 1) << line;
    // The popup line is traced only when there is a layer, so it is missing here and appears once
    // after the popup opens.
    EXPECT_EQ(traces.count("POPUP (_popup)"), 0);

    // The frame is as large as the design, so the layer grows by the same 1.5 and ends with the
    // same size and position as the view.
    engine->setPopupGraphics(&drawnClass("WideFrameGD", 1280, 720, {"closebtn"}));
    hall.createPopup(&Safe::staticClass());
    PopupScreen& layer = *engine->popupLayer();
    EXPECT_DOUBLE_EQ(layer.width(), 1920) << "opening a popup resizes";
    EXPECT_DOUBLE_EQ(layer.height(), 1080);
    EXPECT_DOUBLE_EQ(layer.y(), 60);
    EXPECT_EQ(traces.count("POPUP (_popup)"), 1);

    // The size given stands in for 1280 by 720. It matches the stage exactly, so the view fills
    // it, nothing is left over and the offset is 0.
    QuestEngine::resize(platform::Point{1920, 1200}, -1);
    EXPECT_DOUBLE_EQ(view->height(), 1200) << "a forced size replaces the design size";
    EXPECT_DOUBLE_EQ(View::resizeViewOffset(), 0);
}

TEST(MobileQuestEngineTest, TheLargerSideComesFirstUnlessTheStageIsUpright)
{
    struct Case {
        const char* orientation;
        platform::Point size;
        bool portrait;
    };
    auto options = platform::testing::fixtureOptions(1920, 1080);
    options.device = platform::DeviceKind::Android;
    platform::Platform p(options, platform::Platform::Screen::Headless);
    // The device reports its resolution upright, smaller side first, although the platform was set
    // up as 1920 by 1080. The rotated rows below therefore have to swap the sides.
    ASSERT_EQ(p.device().screenResolution(), (platform::Point{1080, 1920}));
    auto engine = platform::make<MobileQuestEngine>();
    // In these rows `isPortraitView` is true where the resulting width is larger than the height.
    // The two rotated orientations turn 1080 by 1920 into 1920 by 1080 and give true; the other
    // two leave it alone and give false.
    for (const Case& c : {Case{"rotatedRight", {1920, 1080}, true}, Case{"rotatedLeft", {1920, 1080}, true},
                          Case{"default", {1080, 1920}, false}, Case{"upsideDown", {1080, 1920}, false}}) {
        p.device().setStageOrientation(c.orientation);
        EXPECT_EQ(QuestEngine::getScreenSize(p.stage()), c.size) << c.orientation;
        EXPECT_EQ(MobileQuestEngine::isPortraitView(p.stage()), c.portrait) << c.orientation;
    }
    // In this orientation nothing is turned, so the given 1920 by 1080 stays wide and the answer
    // is true, where the device's own size gave false.
    p.device().setStageOrientation("default");
    EXPECT_TRUE(MobileQuestEngine::isPortraitView(p.stage(), platform::Point{1920, 1080}))
        << "a given size is turned as the stage is";
}
