/*
 * Creates connectors on a screen and checks that clicking, hovering, retargeting and saving them
 * works as the screen's calls promise. The screen keeps its connectors by target class, so the
 * class given at creation is also the key for finding, enabling or changing one. A click makes the
 * view load the target, after which the connector is hidden until its screen comes back. Hall
 * supplies the screen, and the fixture loads it into a view before every test.
 */
#include "engine/display/ScreenConnector.h"
#include "engine/display/GameScreen.h"
#include "engine/support/ScreenFixture.h"
#include "engine/support/TestGraphics.h"
#include "engine/support/Thrown.h"
#include "engine/support/TraceCapture.h"

using com::quorvane::display::GameScreen;
using com::quorvane::display::ScreenConnector;
using com::quorvane::display::ScreenConnectorParams;
using com::quorvane::display::View;
using enginetest::RoomA;
using enginetest::RoomB;
using enginetest::thrown;
using platform::Point;

namespace {

const platform::Class& doorGraphic()
{
    // The hatch has two frames so that a rollover can be seen. It is registered once under this
    // name, and the same name is the key of its saved record.
    static const platform::Class& c = enginetest::graphicClass("HatchGD", {"face"}, 2);
    return c;
}

/// A screen with connectors, drawn as a 600 by 400 floor.
class Hall : public GameScreen {
    PLATFORM_CLASS()
public:
    Hall()
    {
        // The floor measures 600 by 400, which leaves free space around the connectors for the
        // pointer to rest on.
        graphics().beginFill(0x223344);
        graphics().drawRect(0, 0, 600, 400);
    }
    using GameScreen::_connectors;
    using GameScreen::changeConnector;
    using GameScreen::createScreenConnector;
    using GameScreen::createScreenConnectorNew;
};

PLATFORM_DEFINE_CLASS(Hall, "test::Hall", GameScreen::staticClass())

struct ScreenConnectorTest : enginetest::ScreenFixture {
    platform::Ref<View> view = makeView();

    ScreenConnectorTest()
    {
        // Saved records name the target by class name.
        platform::ClassRegistry::global().addStatic(RoomA::staticClass());
        // Loaded here so that hall() is usable from the first line of each test.
        view->loadScreen(&Hall::staticClass());
    }
    // Valid only while Hall is the screen showing. After a click has led elsewhere the cast
    // throws, so tests load Hall again first.
    Hall& hall() { return dynamic_cast<Hall&>(*view->shownScreen()); }
    std::string shown() { return view->shownScreen()->objectClass().simpleName(); }
    void tap(const platform::DisplayObject& o) { platform::testing::tap(platform, o); }
    void pointTo(const platform::DisplayObject& o)
    {
        // Aims at the middle of the object's bounds. The clock is then advanced so that the loop
        // can react before the frame is read.
        platform::Rectangle r = o.getBounds(nullptr);
        platform.pointerMove(r.x + r.width / 2, r.y + r.height / 2);
        platform.advance(17);
    }
    void pointAway()
    {
        // (590, 390) is near the far corner of the floor, clear of the connectors the tests place.
        platform.pointerMove(590, 390);
        platform.advance(17);
    }
};

} // namespace

TEST_F(ScreenConnectorTest, AClickLeadsToTheTargetAndWorksAgainAfterAReload)
{
    ScreenConnector& door =
        hall().createScreenConnectorNew(&doorGraphic(), &RoomA::staticClass(), true, Point{100, 50});
    EXPECT_TRUE(door.visible());
    EXPECT_TRUE(door.buttonMode());
    EXPECT_EQ(door.x(), 100);
    EXPECT_EQ(hall().getConnector(&RoomA::staticClass()), &door);
    tap(door);
    EXPECT_EQ(shown(), "RoomA");
    EXPECT_FALSE(door.visible()) << "hidden while its screen is away";

    // The same door is used after the reload, so the view brings back the earlier Hall with its
    // connectors instead of building a new one.
    view->loadScreen(&Hall::staticClass());
    EXPECT_TRUE(door.visible());
    tap(door);
    EXPECT_EQ(shown(), "RoomA");
}

TEST_F(ScreenConnectorTest, ADisabledConnectorIsHiddenAndEnableAloneChangesNothing)
{
    ScreenConnector& door = hall().createScreenConnectorNew(&doorGraphic(), &RoomA::staticClass(), false);
    EXPECT_FALSE(door.visible());
    tap(door);
    EXPECT_EQ(shown(), "Hall");
    // enable() only sets the flag. The connector appears and takes clicks once addListeners() has
    // run.
    door.enable();
    EXPECT_FALSE(door.visible());
    door.addListeners();
    EXPECT_TRUE(door.visible());

    hall().disableConnector(&RoomA::staticClass());
    EXPECT_FALSE(door.visible());
    tap(door);
    EXPECT_EQ(shown(), "Hall");
    // The call on the screen does both steps at once, so the door works without a separate
    // addListeners().
    hall().enableConnector(&RoomA::staticClass());
    tap(door);
    EXPECT_EQ(shown(), "RoomA");
}

TEST_F(ScreenConnectorTest, MissingConnectorsAreNamedInTheErrors)
{
    // With no connector on the screen, changeConnector has its own message while enableConnector
    // uses the general one. These checks have to come before the first connector is made.
    EXPECT_EQ(thrown([&] { hall().changeConnector(&RoomA::staticClass(), &RoomB::staticClass()); }),
              "No connectors were created at all.");
    EXPECT_EQ(thrown([&] { hall().enableConnector(&RoomB::staticClass()); }),
              "No such connector: '[class RoomB]' in screen: '[class Hall]'");
    hall().createScreenConnectorNew(&doorGraphic(), &RoomA::staticClass());
    EXPECT_EQ(thrown([&] { hall().disableConnector(&RoomB::staticClass()); }),
              "No such connector: '[class RoomB]' in screen: '[class Hall]'");
    // Now that one connector exists, the message names the missing target instead.
    EXPECT_EQ(thrown([&] { hall().changeConnector(&RoomB::staticClass(), &RoomA::staticClass()); }),
              "No connector exists for connecteeScreen [class RoomB]");
}

TEST_F(ScreenConnectorTest, ChangingATargetMovesItsEntryAndAGraphicTargetIsWarnedAbout)
{
    // Capturing starts before any connector is made, so that the warning is caught.
    enginetest::TraceCapture traces;
    ScreenConnector& door = hall().createScreenConnectorNew(&doorGraphic(), &RoomA::staticClass());
    // The connector object stays the same and only its key moves from RoomA to RoomB, so the old
    // key finds nothing and the click leads to RoomB.
    hall().changeConnector(&RoomA::staticClass(), &RoomB::staticClass());
    EXPECT_EQ(hall().getConnector(&RoomA::staticClass()), nullptr);
    EXPECT_EQ(hall().getConnector(&RoomB::staticClass()), &door);
    tap(door);
    EXPECT_EQ(shown(), "RoomB");
    view->loadScreen(&Hall::staticClass());
    // A graphics class as target gets a warning, but the connector is still created.
    hall().createScreenConnectorNew(&doorGraphic(), &enginetest::graphicClass("Arch_GD", {"face"}));
    EXPECT_EQ(
        traces.count("Warning: [class Arch_GD] appears to be an asset graphics class (Sprite), not a Screen class"), 1);
}

TEST_F(ScreenConnectorTest, TheFrameKeyGivesTheRollover)
{
    ScreenConnectorParams withFrame;
    // Giving a frame at all is what makes the connector a rollover; the one with empty params
    // stays plain.
    withFrame.frame = 1;
    ScreenConnector& rolling =
        hall().createScreenConnectorNew(&doorGraphic(), &RoomA::staticClass(), true, Point{0, 0}, {}, withFrame);
    // Placed at x 200, so that pointing at one hatch does not touch the other.
    ScreenConnector& plain = hall().createScreenConnectorNew(&doorGraphic(), &RoomB::staticClass(), true, Point{200, 0},
                                                             {}, ScreenConnectorParams{});
    EXPECT_TRUE(rolling.rollover());
    EXPECT_FALSE(plain.rollover());
    pointTo(rolling);
    EXPECT_EQ(rolling.currentFrame(), 2u);
    pointAway();
    EXPECT_EQ(rolling.currentFrame(), 1u);
    pointTo(rolling);
    EXPECT_EQ(rolling.currentFrame(), 2u) << "and again";
    // Fixes the starting frame, so that frame 1 afterwards means the pointer changed nothing.
    plain.stopAtFrame(1);
    pointTo(plain);
    EXPECT_EQ(plain.currentFrame(), 1u);
}

TEST_F(ScreenConnectorTest, ParamsShapeTheConnector)
{
    ScreenConnector& natural =
        hall().createScreenConnectorNew(&doorGraphic(), &RoomA::staticClass(), true, Point{100, 100});
    ScreenConnectorParams mirrored;
    // A mirrored drawing would normally extend to the left of its position. The connector is
    // shifted to make up for that, so its bounds begin at the same x as those of the unmirrored
    // one.
    mirrored.scale = Point{-1, 0};
    mirrored.alpha = 0;
    mirrored.visible = false;
    ScreenConnector& flipped =
        hall().createScreenConnectorNew(&doorGraphic(), &RoomB::staticClass(), true, Point{100, 100}, {}, mirrored);
    platform::Rectangle a = natural.getBounds(nullptr);
    platform::Rectangle b = flipped.getBounds(nullptr);
    EXPECT_EQ(flipped.scaleX(), -1);
    EXPECT_EQ(b.x, a.x) << "mirrored in place";
    EXPECT_EQ(b.width, a.width);
    EXPECT_EQ(flipped.alpha(), 0) << "an alpha of 0 is applied";
    EXPECT_TRUE(flipped.visible()) << "visible is superseded by the enabled flag";

    ScreenConnectorParams sized;
    // A width of 80 is applied and a height of 0 means "not given", so the height stays at the
    // drawn 40.
    sized.size = Point{80, 0};
    // This form takes the place before the target and the size last. Its width of 0 is left alone
    // and its height becomes 60.
    hall().createScreenConnector(&doorGraphic(), Point{300, 0}, &Hall::staticClass(), true, Point{0, 60});
    ScreenConnector& wide =
        hall().createScreenConnectorNew(&doorGraphic(), &RoomA::staticClass(), true, std::nullopt, {}, sized);
    EXPECT_EQ(wide.width(), 80);
    EXPECT_EQ(wide.height(), 40) << "a zero side keeps its drawn size";
    EXPECT_EQ(hall().getConnector(&Hall::staticClass())->height(), 60);
    EXPECT_EQ(wide.x(), 0) << "no place is the default location";
}

TEST_F(ScreenConnectorTest, SavedConnectorsComeBackInPlaceWithTheirTargetAndRollover)
{
    ScreenConnectorParams mirrored;
    mirrored.scale = Point{-1, 1};
    // Created disabled, to show that the flag survives the save as well.
    ScreenConnector& flipped =
        hall().createScreenConnectorNew(&doorGraphic(), &RoomA::staticClass(), false, Point{100, 100}, {}, mirrored);
    // Copied before loading, because loading replaces the connector it was taken from.
    platform::Rectangle before = flipped.getBounds(nullptr);
    platform::Record saved = hall().getSavedState();
    // Records are keyed by the text form of the graphic's class. The target is stored as the
    // qualified name "test::RoomA", which is why the fixture registers that class.
    platform::Value record = *saved.find("_connectors")->asRecord().find("[class HatchGD]");
    EXPECT_EQ(record.asRecord().find("_connecteeScreen")->asString(), "test::RoomA");
    EXPECT_FALSE(record.asRecord().find("_rollover")->truthy());

    hall().loadSavedState(saved);
    ScreenConnector* back = hall().getConnector(&RoomA::staticClass());
    ASSERT_NE(back, nullptr);
    // Loading builds a new connector. The old one is only compared by address here and not used
    // any more.
    EXPECT_NE(back, &flipped);
    EXPECT_FALSE(back->enabled());
    EXPECT_FALSE(back->rollover()) << "the saved frame does not make a rollover";
    // The connector comes back disabled, so both steps are needed before it can be clicked.
    back->enable().addListeners();
    platform::Rectangle after = back->getBounds(nullptr);
    // Equal bounds show that the shift for the mirroring is not applied a second time on loading.
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(back->scaleX(), -1);
    tap(*back);
    EXPECT_EQ(shown(), "RoomA");
}
