/*
 * Loads rooms, panels, navigation screens and cut scenes into a QuestView and checks which of a
 * screen's events the view passes on as its own. The fixture puts the view on the stage and has
 * the recorder watch it for relayed and kept types alike, so a wrongly relayed event shows up in
 * the log too. A test loads a screen, sends it events, and then reads the "@view" lines through
 * heard(), which empties the log. Each expectation therefore covers only what happened since the
 * previous call, and a test that wants to ignore earlier events has to call heard() first.
 */
#include "engine/Ventora/QuestView.h"
#include "engine/Ventora/InteractiveScreen.h"
#include "engine/Ventora/events/InventoryEvent.h"
#include "engine/Ventora/events/ItemEvent.h"
#include "engine/Ventora/events/UseEvent.h"
#include "engine/display/GameScreen.h"
#include "engine/support/ScreenFixture.h"
#include "engine/support/TestGraphics.h"

#include <algorithm>
#include <memory>

using com::quorvane::display::GameScreen;
using com::quorvane::display::Screen;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::Ventora::InteractiveScreen;
using com::quorvane::Ventora::QuestView;
using com::quorvane::Ventora::events::InventoryEvent;
using com::quorvane::Ventora::events::ItemEvent;
using com::quorvane::Ventora::events::UseEvent;
using Lines = std::vector<std::string>;

namespace {

const platform::Class& denGraphic() { return enginetest::graphicClass("Den_GD", {"floor"}, 2); }

/// A room that registers an action while it builds itself, as rooms do for their items.
class Den : public InteractiveScreen {
    PLATFORM_CLASS()
public:
    Den() : InteractiveScreen(&denGraphic())
    {
        // The use event goes out while the room is still handling its own CREATE, so it reaches
        // the view only if the view is listening before CREATE is dispatched.
        addEventListener(ScreenEvent::CREATE, this,
                         [this](platform::Event&) { dispatchEvent(UseEvent(UseEvent::CREATE, &denGraphic())); });
    }
};

PLATFORM_DEFINE_CLASS(Den, "test::Den", InteractiveScreen::staticClass())

const std::vector<std::string_view> RELAYED = {
    ItemEvent::PICKUP,
    ItemEvent::LOOK,
    ItemEvent::USE,
    UseEvent::CREATE,
    InventoryEvent::REMOVE_INVENTORY,
    InventoryEvent::ENABLE_INVENTORY,
    InventoryEvent::DISABLE_INVENTORY,
    InventoryEvent::SHOW_INVENTORY,
    InventoryEvent::HIDE_INVENTORY,
};
// The view is watched for these as well, although no test expects to see one relayed.
const std::vector<std::string_view> KEPT = {ItemEvent::REMOVE, ItemEvent::CLICK, ItemEvent::USE_INV, ItemEvent::CREATE};

Lines onView(const std::vector<std::string_view>& types)
{
    Lines lines;
    for (auto type : types)
        lines.push_back(std::string(type) + "@view");
    return lines;
}

/// Screens by kind that the view knows only by name: a navigation screen and a cut scene.
struct NamedKinds {
    platform::ClassRegistry& registry = platform::ClassRegistry::global();
    // Members are initialised in declaration order, so both base classes have to stay above map
    // and film, which take their addresses.
    const platform::Class& navBase = registry.add("com.quorvane.display::NavScreen", &GameScreen::staticClass());
    const platform::Class& cutBase = registry.add("com.quorvane.display::CutScene", &Screen::staticClass());
    // The object is a plain GameScreen whose class is then set to test::Map, so it counts as a
    // navigation screen only through its class chain, not through its C++ type.
    const platform::Class& map = registry.add("test::Map", &navBase, [](const platform::Class& self, const auto*) {
        platform::RefPtr<platform::Object> made(platform::make<GameScreen>());
        made->setObjectClass(self);
        return made;
    });
    const platform::Class& film = makeFilm();

    ~NamedKinds()
    {
        // The entries sit in the global registry and would outlast this struct if they were not
        // removed. The derived classes go before the bases they point to.
        for (auto name :
             {"test::Map", "test::Film", "com.quorvane.display::NavScreen", "com.quorvane.display::CutScene"})
            registry.remove(name);
    }
    const platform::Class& makeFilm()
    {
        auto cls = std::make_unique<platform::Class>(
            "test::Film", &cutBase, [](const platform::Class& self, const platform::Value*) {
                platform::RefPtr<platform::Object> made(platform::make<Screen>());
                made->setObjectClass(self);
                return made;
            });
        // The method is added while cls still owns the class; after the move into the registry cls
        // is null.
        cls->addMethod("showOnce",
                       [](platform::Object&, std::span<const platform::Value>) { return platform::Value(false); });
        return registry.add(std::move(cls));
    }
};

// Members are destroyed in reverse order, so the view reference is released before kinds takes its
// class names out of the registry.
struct QuestViewTest : enginetest::ScreenFixture {
    NamedKinds kinds;
    platform::Ref<QuestView> view = platform::make<QuestView>();
    const platform::Class* den = &Den::staticClass();
    const platform::Class* panel = &enginetest::RoomA::staticClass();

    QuestViewTest()
    {
        platform.stage().addChild(*view);
        std::vector<std::string_view> all = RELAYED;
        all.insert(all.end(), KEPT.begin(), KEPT.end());
        for (auto type : all)
            recorder->watch(*view, "view", {type});
    }
    // Dereferences the shown screen without a check, so use it only for a class that the view can
    // really show.
    Screen& load(const platform::Class* screen)
    {
        view->loadScreen(screen);
        return *view->shownScreen();
    }
    /// What the view relayed since the last call.
    Lines heard()
    {
        // Clearing drops the lines of other sources too, not just the ones returned.
        Lines lines;
        std::copy_if(log.begin(), log.end(), std::back_inserter(lines),
                     [](const std::string& l) { return l.ends_with("@view"); });
        log.clear();
        return lines;
    }
    static void sendAll(Screen& screen)
    {
        // These go out as plain events that carry nothing but a type string, so relaying must
        // depend on the type and not on the C++ event class.
        for (auto type : RELAYED)
            screen.dispatchEvent(platform::Event(std::string(type)));
        for (auto type : KEPT)
            screen.dispatchEvent(ItemEvent(type));
    }
};

} // namespace

TEST_F(QuestViewTest, ARoomIsHeardFromItsLoadUntilItIsUnloaded)
{
    Screen& room = load(den);
    EXPECT_EQ(heard(), Lines{"useEvent_create@view"}) << "an action registered at creation already reaches the view";
    sendAll(room);
    EXPECT_EQ(heard(), onView(RELAYED)) << "removals, clicks, combinations and creations stay in the room";

    Screen& other = load(panel);
    sendAll(room);
    sendAll(other);
    EXPECT_EQ(heard(), Lines{}) << "neither the unloaded room nor a plain panel is heard";

    // The view gives back the same object, not a new room. The exact comparison below also shows
    // that CREATE does not run again, since that would add another useEvent_create line.
    EXPECT_EQ(&load(den), &room);
    sendAll(room);
    EXPECT_EQ(heard(), onView(RELAYED)) << "the room is wired again when it comes back after the panel";
}

TEST_F(QuestViewTest, RelayedEventsReachTheViewWithTheirPayload)
{
    auto& room = static_cast<Den&>(load(den));
    const platform::Class* popup = &enginetest::graphicClass("Chest_GD", {"lid"}, 0);
    const platform::Class* frame = &denGraphic();
    std::unique_ptr<platform::Event> got;
    // The event is only borrowed during the dispatch, so a clone is kept for the checks that
    // follow it.
    view->addEventListener(
        ItemEvent::LOOK, &recorder.get(), [&](platform::Event& e) { got = e.clone(); }, 1);

    room.createPopup(popup, false, frame, false);
    auto* look = dynamic_cast<ItemEvent*>(got.get());
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->itemClass(), popup);
    // The class is read only if the value holds one; otherwise null is compared with frame and the
    // check fails in the ordinary way.
    EXPECT_EQ(look->postClass().isClass() ? &look->postClass().asClass() : nullptr, frame);
    EXPECT_FALSE(look->usePopupClass());
    EXPECT_FALSE(look->center());
}

TEST_F(QuestViewTest, ANavigationScreenIsWiredLikeARoom)
{
    Screen& map = load(&kinds.map);
    sendAll(map);
    EXPECT_EQ(heard(), onView(RELAYED));
}

TEST_F(QuestViewTest, AFirstCutSceneHidesTheInventoryUntilTheNextScreen)
{
    Screen& film = load(&kinds.film);
    EXPECT_EQ(heard(), Lines{"hide_inventory@view"});
    sendAll(film);
    // Skipping four entries leaves out pickup, look, use and use creation, and keeps the five
    // inventory types. The order of RELAYED matters for this.
    EXPECT_EQ(heard(), onView({RELAYED.begin() + 4, RELAYED.end()})) << "a cut scene has no items to relay";

    Screen& room = load(den);
    // The inventory must be shown before the new room's creation event is relayed, as the lines
    // are compared in order.
    EXPECT_EQ(heard(), (Lines{"show_inventory@view", "useEvent_create@view"}));
    sendAll(film);
    EXPECT_EQ(heard(), Lines{});
    sendAll(room);
    EXPECT_EQ(heard(), onView(RELAYED));

    load(panel);
    load(&kinds.film);
    load(den);
    // Den was already created above, so its return adds no useEvent_create line either.
    EXPECT_EQ(heard(), Lines{}) << "the inventory is shown again once only, and a later cut scene keeps it";
}

TEST_F(QuestViewTest, ADestroyedViewStopsListening)
{
    // The reference keeps the room alive after the view is destroyed, so that events can still be
    // sent to it.
    platform::Ref<Screen> room(load(den));
    heard();
    view->destroy();
    sendAll(room);
    // Announces the room as loaded by hand, which would wire it again if the view still listened
    // to its own load event.
    view->dispatchEvent(ScreenEvent(ScreenEvent::SCREEN_LOAD, den, &room.get()));
    sendAll(room);
    EXPECT_EQ(heard(), Lines{}) << "the relays are gone and nothing wires the room again";
}
