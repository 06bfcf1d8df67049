/*
 * Reveals hidden places on a map screen and follows the fade, the events and the change of screen
 * that ends it. Calling revealPart starts the fade and sends nav_start, frame ticks raise the
 * alpha until nav_end, and after a delay on the clock nav_finish is sent and the next screen
 * loads. Ticks and clock are driven separately, so a test has to supply both to get through a
 * whole reveal. The fixture loads the map into a view and logs each event with the target of its
 * connector. The closing tests check NavEvent copies and the lookup of display classes by name.
 */
#include "engine/display/NavScreen.h"
#include "engine/display/DisplayClasses.h"
#include "engine/display/events/NavEvent.h"
#include "engine/support/ScreenFixture.h"
#include "engine/support/TestGraphics.h"
#include "engine/support/Thrown.h"

using com::quorvane::display::NavScreen;
using com::quorvane::display::Screen;
using com::quorvane::display::ScreenConnector;
using com::quorvane::display::ScreenConnectorParams;
using com::quorvane::display::View;
using com::quorvane::display::events::NavEvent;
using enginetest::note;
using enginetest::RoomA;
using enginetest::RoomB;
using Lines = std::vector<std::string>;

namespace {

class Hut : public enginetest::Room {
    PLATFORM_CLASS()
public:
    Hut() : Room("Hut") {}
};

PLATFORM_DEFINE_CLASS(Hut, "test::Hut", Screen::staticClass())

ScreenConnector::Setup spot(const platform::Class& target, double x, std::optional<double> alpha)
{
    // The pin class is registered under one fixed name, so it is made once and shared by all
    // spots.
    static const platform::Class& pin = enginetest::graphicClass("PinGD", {"face"}, 0);
    ScreenConnectorParams params;
    params.alpha = alpha;
    // The enabled flag asks whether an alpha was given at all, not whether it is zero. An alpha of
    // 0 or 0.5 therefore makes a disabled, hidden place, and only nullopt makes an open one.
    return ScreenConnector::create(&pin, &target, !alpha, platform::Point{x, 20}, std::nullopt, params);
}

/// A map of three hidden places and one already open.
class Chart : public NavScreen {
    PLATFORM_CLASS()
public:
    // The pins stand at y 20 and 60 apart. RoomA and RoomB start at alpha 0 and Hut at 0.5, while
    // the Screen pin has no alpha of its own and is open from the start.
    Chart()
        : NavScreen(nullptr, {spot(RoomA::staticClass(), 0, 0), spot(RoomB::staticClass(), 60, 0),
                              spot(Hut::staticClass(), 120, 0.5), spot(Screen::staticClass(), 180, std::nullopt)})
    {
        graphics().beginFill(0x203040);
        graphics().drawRect(0, 0, 400, 300);
    }
    using GameScreen::getConnector;
    using NavScreen::disableConnectors;
    using NavScreen::enableConnectors;
};

PLATFORM_DEFINE_CLASS(Chart, "test::Chart", NavScreen::staticClass())

struct NavScreenTest : enginetest::ScreenFixture {
    platform::Ref<View> view = makeView();

    NavScreenTest()
    {
        // The map has to be loaded first, since chart() reads the screen the view is showing.
        view->loadScreen(&Chart::staticClass());
        for (auto type : {NavEvent::REVEAL_START, NavEvent::REVEAL_END, NavEvent::REVEAL_FINISH})
            chart().addEventListener(type, recorder.operator->(), [this](platform::Event& e) {
                // An event may come without a connector, which is logged as "none".
                auto* c = static_cast<NavEvent&>(e).connector();
                note(e.type() + " " + (c ? c->connecteeScreen()->simpleName() : "none"));
            });
    }
    // Works only while the map is showing; with another screen up the cast throws.
    Chart& chart() { return dynamic_cast<Chart&>(*view->shownScreen()); }
    // The class must be one of the map's four targets, as the result is used without a null check.
    ScreenConnector& to(const platform::Class& c) { return *chart().getConnector(&c); }
    void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            platform.stage().tick();
    }
};

} // namespace

TEST_F(NavScreenTest, AListFadesInTogetherAndTheFirstDecidesTheEnd)
{
    // The view moves on to RoomB at the end. This reference lets the test still read the map's
    // state then.
    platform::Ref<Chart> held(chart());
    // All three places fade, but the events name RoomA, the first in the list. The second argument
    // is the screen to load afterwards.
    chart().revealPart(
        std::vector<const platform::Class*>{&RoomA::staticClass(), &RoomB::staticClass(), &Hut::staticClass()},
        &RoomB::staticClass());
    EXPECT_EQ(log, (Lines{"nav_start RoomA"}));
    EXPECT_FALSE(chart().mouseChildren()) << "no clicks while revealing";
    EXPECT_TRUE(to(RoomA::staticClass()).visible());
    EXPECT_TRUE(to(RoomA::staticClass()).enabled());

    // Each tick adds 0.03, so 33 ticks give 0.99 and the 34th passes 1 and ends the fade. Hut
    // began at 0.5 and was full after 17 ticks, yet that ended nothing because it is not the
    // first.
    frame(33);
    EXPECT_NEAR(to(RoomA::staticClass()).alpha(), 0.99, 1e-9);
    EXPECT_EQ(log.size(), 1u) << "33 steps give 0.99";
    EXPECT_GE(to(Hut::staticClass()).alpha(), 1) << "the others fade by the same steps";
    frame();
    EXPECT_EQ(log, (Lines{"nav_start RoomA", "nav_end RoomA"}));
    double reached = to(RoomA::staticClass()).alpha();
    frame(3);
    EXPECT_EQ(to(RoomA::staticClass()).alpha(), reached) << "the step has stopped";

    log.clear();
    // The wait after nav_end is longer than 899 and over by 901. The next screen loads together
    // with nav_finish, and the map accepts clicks again.
    platform.advance(899);
    EXPECT_TRUE(log.empty());
    platform.advance(2);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "nav_finish RoomA");
    EXPECT_EQ(view->shownScreen()->objectClass().simpleName(), "RoomB");
    EXPECT_TRUE(held->mouseChildren());
}

TEST_F(NavScreenTest, AnOpaqueConnectorEndsOnTheFirstFrame)
{
    // This pin is already at full alpha, so the first step finds it finished.
    chart().revealPart(Screen::staticClass(), &RoomA::staticClass());
    frame();
    EXPECT_EQ(log, (Lines{"nav_start Screen", "nav_end Screen"}));
}

TEST_F(NavScreenTest, ByNameItTakesAClassOrAList)
{
    // A call by name passes its arguments as values: here an array with one class, then the class
    // of the next screen.
    platform::Value args[] = {platform::Value(platform::Array{platform::Value(Hut::staticClass())}),
                              platform::Value(RoomA::staticClass())};
    platform::invokeMethod(chart(), "revealPart", args);
    EXPECT_EQ(log, (Lines{"nav_start Hut"}));
    EXPECT_EQ(to(RoomA::staticClass()).alpha(), 0) << "only the listed one fades";
    EXPECT_NE(enginetest::thrown([&] { chart().revealPart(enginetest::RoomA::staticClass(), nullptr); }), "");
    // The map has no connector leading to itself, so this class cannot be revealed.
    EXPECT_NE(enginetest::thrown([&] { chart().revealPart(Chart::staticClass(), nullptr); }).find("No connector"),
              std::string::npos);
}

TEST_F(NavScreenTest, ARevealedConnectorAnswersClicksFromTheNextShowing)
{
    chart().revealPart(RoomA::staticClass(), &RoomB::staticClass());
    // 34 ticks finish the fade from 0 and 901 gets past the wait, so RoomB is loaded and the
    // reveal is complete.
    frame(34);
    platform.advance(901);
    EXPECT_EQ(view->shownScreen()->objectClass().simpleName(), "RoomB");
    view->loadScreen(&Chart::staticClass());
    platform::testing::tap(platform, to(RoomA::staticClass()));
    EXPECT_EQ(view->shownScreen()->objectClass().simpleName(), "RoomA");
}

TEST_F(NavScreenTest, PausedConnectorsIgnoreClicksButStayShown)
{
    // Screen is the target of the one pin that is enabled without a reveal.
    ScreenConnector& open = to(Screen::staticClass());
    chart().disableConnectors();
    platform::testing::tap(platform, open);
    EXPECT_EQ(view->shownScreen()->objectClass().simpleName(), "Chart");
    EXPECT_TRUE(open.visible());
    chart().enableConnectors();
    platform::testing::tap(platform, open);
    // Only leaving the map is checked, since the target is the bare Screen class.
    EXPECT_NE(view->shownScreen()->objectClass().simpleName(), "Chart");
}

TEST(NavEventTest, CopiesCarryTheConnector)
{
    // Made without a connector, the event prints "null" for it, and so does its clone.
    NavEvent e(NavEvent::REVEAL_END);
    EXPECT_EQ(e.clone()->toString(),
              "[NavEvent type=\"nav_end\" connector=null bubbles=false cancelable=false eventPhase=0]");
    EXPECT_EQ(NavEvent::REVEAL_START, "nav_start");
    EXPECT_EQ(NavEvent::REVEAL_FINISH, "nav_finish");
}

// The view, the quest view and rooms know these kinds only by name.
TEST(SceneClassesTest, TheSceneKindsAreFoundByQualifiedName)
{
    // The classes have to be registered before the lookups by name below can find them.
    com::quorvane::display::registerDisplayClasses();
    for (const char* name :
         {"com.quorvane.display::CutScene", "com.quorvane.display::NavScreen", "com.quorvane.display::ScreenConnector",
          "com.quorvane.display::Intro", "com.quorvane.display::Splash"})
        EXPECT_NE(platform::ClassRegistry::global().find(name), nullptr) << name;
}
