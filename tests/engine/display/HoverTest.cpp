/*
 * Moves a simulated pointer on a headless stage and checks which graphic Hover shows, where it
 * sits and whether the native cursor is visible. Binding stores a graphic for an object, a pointer
 * arrival turns that record into the single current Hover, and leaving destroys it, so nearly
 * every test runs in the order bind, enter, leave. Suspending, unbinding and refreshing are tried
 * at different points of that order, because a graphic already on show follows other rules than
 * one still to come. The last tests cover the main cursor, a bitmap registered once and put back
 * after the native cursor was in use.
 */
#include "engine/display/Hover.h"
#include "engine/display/Engine.h"
#include "engine/support/HeadlessPlatform.h"
#include "engine/support/TestGraphics.h"
#include "engine/support/TraceCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using com::quorvane::display::Hover;
using platform::Stage;

namespace {

/// A plain sprite graphic of one filled rectangle, registered as "test::<name>".
const platform::Class& rectGraphic(const std::string& name, double w, double h)
{
    // The registry is shared by the whole process, so each test that calls this passes its own
    // name. The factory runs later, when an instance is made, which is why w and h are captured by
    // value.
    return platform::ClassRegistry::global().add("test::" + name, &platform::Sprite::staticClass(),
                                                 [w, h](const platform::Class& self, const platform::Value*) {
                                                     auto s = platform::make<platform::Sprite>();
                                                     s->graphics().beginFill(0xFF0000);
                                                     s->graphics().drawRect(0, 0, w, h);
                                                     // The object is built as a plain Sprite, so it has
                                                     // to be told the registered class to report that one
                                                     // as its own.
                                                     s->setObjectClass(self);
                                                     return platform::RefPtr<platform::Object>(s);
                                                 });
}

// Members are initialised in the order written: the platform must exist before its stage is taken
// and before the graphics and the target are made.
struct HoverTest : ::testing::Test {
    enginetest::HeadlessPlatform hp;
    platform::Platform& p = hp.platform;
    Stage& stage = p.stage();
    const platform::Class* arrow = &enginetest::graphicClass("HoverArrow_GD", {"tip"}, 0);
    const platform::Class* forced = &enginetest::graphicClass("HoverForced_GD", {"tip"}, 0);
    platform::Ref<platform::Sprite> target = makeTarget();

    // Builds a 100 by 100 square at (200, 200), which covers 200 to 300 on both axes. The pointer
    // at (250, 250) is therefore inside and at (10, 10) outside. The small child gives the pointer
    // something else it could hit.
    platform::Ref<platform::Sprite> makeTarget()
    {
        auto s = platform::make<platform::Sprite>();
        s->graphics().beginFill(0x00FF00);
        s->graphics().drawRect(0, 0, 100, 100);
        s->addChild(enginetest::box("inner", 10));
        s->setX(200);
        s->setY(200);
        return s;
    }

    void enter() { p.pointerMove(250, 250); }
    void leave() { p.pointerMove(10, 10); }
    /// The class of the graphic on show on the stage, or null when none shows there.
    const platform::Class* shown() const
    {
        // A null result means either no Hover at all or one that is not on the stage or has no
        // graphic. Tests that need the stricter answer compare Hover::instance() with null.
        Hover* h = Hover::instance();
        return h && h->parent() == &stage ? h->graphicsDesignClass() : nullptr;
    }
};

} // namespace

TEST_F(HoverTest, AGraphicFollowsThePointerWhileItIsOverTheObject)
{
    stage.addChild(target);
    Hover::bind(*target, arrow);
    EXPECT_FALSE(target->mouseChildren()) << "the object itself must be the target";

    enter();
    ASSERT_EQ(shown(), arrow);
    // Holding a reference keeps the object alive after the pointer leaves, so that its parent can
    // still be read then.
    platform::RefPtr<Hover> h(Hover::instance());
    // The last child index is the top of the stage, so nothing covers the graphic.
    EXPECT_EQ(stage.getChildIndex(*h), int(stage.numChildren()) - 1);
    EXPECT_FALSE(stage.cursorVisible());
    EXPECT_EQ(h->x(), 250);
    EXPECT_EQ(h->y(), 250);
    EXPECT_FALSE(h->mouseEnabled());

    p.pointerMove(260, 270);
    EXPECT_EQ(h->x(), 260);
    EXPECT_EQ(h->y(), 270);
    EXPECT_TRUE(stage.takeRedrawNow());

    leave();
    EXPECT_EQ(Hover::instance(), nullptr);
    EXPECT_EQ(h->parent(), nullptr);
    EXPECT_TRUE(stage.cursorVisible());

    enter();
    EXPECT_EQ(shown(), arrow) << "leaving re-arms the arrival";
}

TEST_F(HoverTest, AnObjectBoundOffStageGivesTheStageWhenItArrives)
{
    // The object has no stage yet at this point, so the binding has to pick it up when the object
    // is added.
    Hover::bind(*target, arrow);
    stage.addChild(target);
    enter();
    EXPECT_EQ(shown(), arrow);
}

TEST_F(HoverTest, BindingAgainTakesTheGraphicAwayAtOnceAndAppliesNextTime)
{
    stage.addChild(target);
    Hover::bind(*target, arrow);
    enter();
    Hover::bind(*target, forced);
    EXPECT_EQ(Hover::instance(), nullptr);
    EXPECT_TRUE(stage.cursorVisible());
    // A move from (250, 250) to (251, 251) stays inside the target and so gives no new arrival.
    // The new record is used only after a real leave and enter.
    p.pointerMove(251, 251);
    EXPECT_EQ(shown(), nullptr) << "the pointer has not come over it again";
    leave();
    enter();
    EXPECT_EQ(shown(), forced);
}

TEST_F(HoverTest, WhileSuspendedOnlyAForcedGraphicShows)
{
    struct Case {
        bool withForce;
        const platform::Class* expected;
        bool cursorVisible;
    };
    // Without a forced graphic the suspended arrival shows nothing and keeps the cursor. A Hover
    // is still made, which the check after unsuspending relies on: the instance exists and its
    // graphic class is still null.
    for (const Case& c : {Case{false, nullptr, true}, Case{true, forced, false}}) {
        SCOPED_TRACE(c.withForce ? "with force" : "without force");
        stage.addChild(target);
        Hover::bind(*target, arrow, c.withForce ? forced : nullptr);
        Hover::suspend();
        enter();
        EXPECT_EQ(shown(), c.expected);
        EXPECT_EQ(stage.cursorVisible(), c.cursorVisible);

        Hover::unsuspend();
        // Unsuspending hides the cursor in both rounds, even in the one where the Hover has no
        // graphic to show in its place.
        EXPECT_FALSE(stage.cursorVisible());
        ASSERT_NE(Hover::instance(), nullptr);
        EXPECT_EQ(Hover::instance()->graphicsDesignClass(), c.expected) << "it keeps the graphic it was made with";
        leave();
        EXPECT_TRUE(stage.cursorVisible());
        // Both rounds share one target, so the record is dropped before the next bind.
        Hover::unbind(*target);
    }
}

TEST_F(HoverTest, SuspendingShowsTheCursorOnlyWhenAsked)
{
    stage.addChild(target);
    Hover::bind(*target, arrow);
    enter();
    // The argument decides only about the cursor. Neither call removes the graphic that is already
    // up.
    Hover::suspend(false);
    EXPECT_FALSE(stage.cursorVisible());
    EXPECT_EQ(shown(), arrow) << "a graphic on show stays until the pointer leaves";
    Hover::suspend(true);
    EXPECT_TRUE(stage.cursorVisible());
    EXPECT_TRUE(Hover::suspended());
}

TEST_F(HoverTest, UnbindingLeavesTheGraphicUntilLeavingUnlessRefreshed)
{
    stage.addChild(target);
    Hover::bind(*target, arrow);
    enter();
    // Unbinding deletes the record but not the current Hover, so the graphic lives on until the
    // pointer leaves.
    Hover::unbind(*target);
    EXPECT_EQ(shown(), arrow);
    leave();
    EXPECT_EQ(Hover::instance(), nullptr);
    enter();
    EXPECT_EQ(Hover::instance(), nullptr) << "no record, no graphic";
    leave();

    Hover::bind(*target, arrow);
    enter();
    Hover::unbind(*target);
    // A refresh rebuilds from the record. With the record gone there is nothing to build, so the
    // graphic disappears and the cursor returns without any pointer move.
    Hover::forceRefresh(*target);
    EXPECT_EQ(Hover::instance(), nullptr);
    EXPECT_TRUE(stage.cursorVisible());
}

TEST_F(HoverTest, RefreshRebuildsFromTheCurrentRecordOnlyUnderThePointer)
{
    stage.addChild(target);
    // (270, 280) lies inside the target, so the pointer is already there when the binding is made
    // and no arrival will follow.
    p.pointerMove(270, 280);
    Hover::bind(*target, arrow, nullptr, true);
    ASSERT_EQ(shown(), arrow) << "binding with refresh under the pointer shows at once";
    EXPECT_EQ(Hover::instance()->x(), 270);
    EXPECT_EQ(Hover::instance()->y(), 280);

    leave();
    auto other = makeTarget();
    stage.addChild(other);
    // A new target starts at the same place as the first. Moved to x 600 it covers 600 to 700, and
    // the pointer is at (10, 10) by now.
    other->setX(600);
    Hover::bind(*other, arrow);
    Hover::forceRefresh(*other);
    EXPECT_EQ(Hover::instance(), nullptr) << "the pointer is not over it";
}

TEST_F(HoverTest, TheMainCursorComesBackAfterTheNativeOne)
{
    Hover::fixMainCursor();
    EXPECT_EQ(stage.cursorName(), "auto") << "nothing registered yet";

    // 32 by 32 is the largest size accepted; the next test tries 33.
    Hover::setMainCursor(&rectGraphic("Cursor32_GD", 32, 32), platform::Point{3, 4});
    EXPECT_EQ(stage.cursorName(), "main");
    const platform::CustomCursor* c = stage.customCursor();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->image->width(), 32);
    EXPECT_EQ(c->image->height(), 32);
    // Pixel (31, 31) is the last corner, so the whole square was drawn. Red 0xFF0000 with full
    // alpha reads as 0xFFFF0000.
    EXPECT_EQ(c->image->getPixel32(31, 31), 0xFFFF0000u);
    EXPECT_EQ(c->hotSpot, (platform::Point{3, 4}));

    // Going native drops the custom cursor from the stage but not its registration, so
    // fixMainCursor can bring it back without a new setMainCursor.
    Hover::returnToNative();
    EXPECT_EQ(stage.cursorName(), "auto");
    EXPECT_EQ(stage.customCursor(), nullptr);
    Hover::fixMainCursor();
    EXPECT_EQ(stage.cursorName(), "main");
}

TEST_F(HoverTest, ACursorOverThirtyTwoPixelsIsRefused)
{
    try {
        // One side over the limit is enough: 33 is refused although the height is only 10.
        Hover::setMainCursor(&rectGraphic("Cursor33_GD", 33, 10));
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Cursor's size cannot exeed 32");
    }
    EXPECT_EQ(stage.cursorName(), "auto");
    // A refused cursor is not registered either, so there is nothing to restore.
    Hover::fixMainCursor();
    EXPECT_EQ(stage.cursorName(), "auto");
}

TEST_F(HoverTest, TheEndOfAGameRestoresTheMainCursor)
{
    auto engine = platform::make<com::quorvane::display::Engine>();
    // The game's own end handler is empty, so it has no part in bringing the cursor back.
    engine->setEndGame([] {});
    Hover::setMainCursor(&rectGraphic("CursorEnd_GD", 8, 8));
    Hover::returnToNative();
    engine->endGame();
    EXPECT_EQ(stage.cursorName(), "main");
}

TEST(HoverPhoneTest, APhoneHasNoNativeCursors)
{
    // The device kind is fixed when the platform is built, so this test makes its own instead of
    // using the fixture.
    enginetest::HeadlessPlatform hp(platform::DeviceKind::Android);
    enginetest::TraceCapture traces;
    Hover::setMainCursor(&rectGraphic("CursorPhone_GD", 8, 8));
    EXPECT_EQ(traces.count("Warning: Native mouse cursor is not supported by this device"), 1);
    Hover::fixMainCursor();
    EXPECT_EQ(hp.platform.stage().cursorName(), "auto");
}
