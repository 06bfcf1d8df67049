/*
 * Follows screen connectors through a running view: a click that switches rooms, an animation that
 * has to finish first, a save and restore, and a map that reveals a new way. The fixture registers
 * the display classes and the two screens of the test.yard package, loads Porch and clears the
 * log, so tests start with that room shown. They then click or advance time and compare the simple
 * class name of the shown screen, with notes in the log proving that callbacks ran.
 */
#include "engine/display/DisplayClasses.h"
#include "engine/display/NavScreen.h"
#include "engine/support/RoomGraphics.h"

using com::quorvane::display::AnimObject;
using com::quorvane::display::ScreenConnector;
using com::quorvane::Ventora::InteractiveScreen;
using enginetest::note;
using Lines = std::vector<std::string>;

namespace {

/// A room with a chest actor and a way out.
class Porch : public InteractiveScreen {
    PLATFORM_CLASS()
public:
    Porch() : InteractiveScreen(&enginetest::denGraphic()) {}
    using InteractiveScreen::createScreenConnectorNew;
    using InteractiveScreen::mapReveal;
};

PLATFORM_DEFINE_CLASS(Porch, "test::Porch", InteractiveScreen::staticClass())

class Garden : public enginetest::Room {
    PLATFORM_CLASS()
public:
    Garden() : Room("Garden") {}
};

PLATFORM_DEFINE_CLASS(Garden, "test.yard::Garden", com::quorvane::display::Screen::staticClass())

const platform::Class& gateGraphic()
{
    return enginetest::once(
        "test::Gate_GD", []() -> const platform::Class& { return enginetest::graphicClass("Gate_GD", {"bars"}, 0); });
}

/// The navigation screen of Garden's package, where the garden is still hidden.
class Map : public com::quorvane::display::NavScreen {
    PLATFORM_CLASS()
public:
    // The last argument makes the connector start invisible, which the reveal test checks before
    // it lets time pass. No graphic is passed, so the body draws a plain rectangle instead.
    Map() : NavScreen(nullptr, {ScreenConnector::create(&gateGraphic(), &Garden::staticClass(), false)})
    {
        graphics().beginFill(0x405060);
        graphics().drawRect(0, 0, 300, 300);
    }
};

PLATFORM_DEFINE_CLASS(Map, "test.yard::Map", com::quorvane::display::NavScreen::staticClass())

/// A clip with a ten-frame inner animation on frame 2.
const platform::Class& crateGraphic()
{
    // Built once and kept, so the actor and the animation request in the test refer to the same
    // class object.
    static const platform::Class& c = enginetest::actorGraphic("Crate_GD", 3, {2}, 10);
    return c;
}

struct RoomConnectorTest : enginetest::RoomFixture {
    RoomConnectorTest()
    {
        com::quorvane::display::registerDisplayClasses();
        // The reveal test passes only Garden and expects Map to appear, so Map has to be made
        // known here.
        for (const platform::Class* c : {&Map::staticClass(), &Garden::staticClass()})
            platform::ClassRegistry::global().addStatic(*c);
        view->loadScreen(&Porch::staticClass());
        log.clear();
    }
    // The cast throws if another screen is shown, so call this only while Porch is up.
    Porch& porch() { return dynamic_cast<Porch&>(*view->shownScreen()); }
    std::string shown() { return view->shownScreen()->objectClass().simpleName(); }
};

} // namespace

TEST_F(RoomConnectorTest, APreAnimationPlaysBeforeTheSwitch)
{
    // The actor must exist before the click, because the animation names it by its class.
    porch().createActor(&crateGraphic());
    AnimObject open;
    open.actorClass = &crateGraphic();
    open.anim = 2;
    open.func = com::quorvane::utils::Callback([](std::span<const platform::Value>) { note("opened"); });
    ScreenConnector& gate = porch().createScreenConnectorNew(&gateGraphic(), &enginetest::RoomA::staticClass(), true,
                                                             platform::Point{400, 300}, open);
    EXPECT_TRUE(gate.preAnim()->func.isReference()) << "registered so that it can be saved";
    click(gate);
    EXPECT_EQ(shown(), "Porch") << "waits for the chest";
    EXPECT_TRUE(locked());
    // Twelve frames cover the ten-frame inner animation with two to spare.
    frames(12);
    EXPECT_NE(std::find(log.begin(), log.end(), "opened"), log.end());
    EXPECT_EQ(shown(), "RoomA");
    EXPECT_FALSE(locked());
}

TEST_F(RoomConnectorTest, AnUnloadedRoomsConnectorsAreHiddenAndComeBackWithIt)
{
    ScreenConnector& gate = porch().createScreenConnectorNew(&gateGraphic(), &enginetest::RoomA::staticClass());
    click(gate);
    EXPECT_EQ(shown(), "RoomA");
    // The connector belongs to Porch, yet it has to disappear when Porch is no longer the shown
    // room.
    EXPECT_FALSE(gate.visible());
    view->loadScreen(&Porch::staticClass());
    EXPECT_TRUE(gate.visible());

    platform::Record saved = porch().getSavedState();
    // Restoring replaces the room's connectors. From here on gate serves only as an address to
    // compare with, and the click goes to the rebuilt one.
    porch().loadSavedState(saved);
    ScreenConnector* rebuilt = porch().getConnector(&enginetest::RoomA::staticClass());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, &gate);
    click(*rebuilt);
    EXPECT_EQ(shown(), "RoomA");
}

TEST_F(RoomConnectorTest, AMapRevealShowsTheNewWayAndComesBack)
{
    porch().mapReveal(platform::Value(Garden::staticClass()), [] { note("back"); });
    ASSERT_EQ(shown(), "Map");
    auto& map = dynamic_cast<Map&>(*view->shownScreen());
    // Keeps the map alive when the view switches back to Porch, as the references taken from it
    // belong to this object.
    platform::Ref<Map> held(map);
    ScreenConnector& garden = *map.getConnector(&Garden::staticClass());
    EXPECT_FALSE(garden.visible());
    platform.advance(2);
    EXPECT_TRUE(garden.visible()) << "revealed a turn later";
    EXPECT_TRUE(garden.enabled());
    frames(34);
    platform.advance(901);
    EXPECT_EQ(shown(), "Porch");
    EXPECT_NE(std::find(log.begin(), log.end(), "back"), log.end());
}
