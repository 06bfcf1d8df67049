/*
 * Checks a wrapper that builds a graphic from a class, holds it as its first child and passes
 * timeline, part and mouse calls on to it. What works depends on that graphic: there may be none,
 * a plain sprite without a timeline, or a clip with frames. Other tests cover finding named parts,
 * turning them into buttons, hover frames driven by pointer moves, and the saved index among
 * siblings. Only the hover test starts a platform, because it needs a stage that receives the
 * pointer.
 */
#include "engine/utils/GraphicsDesignExtension.h"
#include "engine/support/Thrown.h"

#include "engine/support/TestGraphics.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using com::quorvane::utils::GraphicsDesignExtension;
using GDE = GraphicsDesignExtension;

namespace {

using enginetest::thrown;

// One timeline call, with the name that its refusal message must show.
struct TimelineOp {
    const char* name;
    std::function<void(GDE&)> call;
};

// Both tests of wrappers without a timeline run through this list, so a new timeline call needs an
// entry here to have its refusal checked.
const std::vector<TimelineOp>& timelineOps()
{
    static const std::vector<TimelineOp> ops = {
        {"stop", [](GDE& g) { g.stop(); }},
        {"play", [](GDE& g) { g.play(); }},
        {"nextFrame", [](GDE& g) { g.nextFrame(); }},
        {"stopAtFrame", [](GDE& g) { g.stopAtFrame(2); }},
        {"playFromFrame", [](GDE& g) { g.playFromFrame("f2"); }},
        {"currentFrame", [](GDE& g) { (void)g.currentFrame(); }},
        {"totalFrames", [](GDE& g) { (void)g.totalFrames(); }},
    };
    return ops;
}

} // namespace

TEST(GraphicsDesignExtensionTest, WithoutAClassEveryGraphicOperationIsRefused)
{
    auto w = platform::make<GDE>();
    EXPECT_EQ(w->raw(), nullptr);
    EXPECT_FALSE(w->isMC());
    EXPECT_EQ(w->numChildren(), 0u);
    EXPECT_EQ(w->zIndex(), -1);
    EXPECT_FALSE(w->innerExist("a"));
    for (const auto& op : timelineOps())
        EXPECT_EQ(thrown([&] { op.call(*w); }), "[class GraphicsDesignExtension] is of type [class Sprite], '" +
                                                    std::string(op.name) +
                                                    "' is function/property of [class MovieClip]");
    // The second argument allows a part to be missing, but it does not excuse a missing graphic.
    EXPECT_EQ(thrown([&] { w->getInner("a", true); }), "[class GraphicsDesignExtension] has no graphicsDesign");
    // Without a graphic the switch falls on the wrapper itself; with one, as the next test shows,
    // on the graphic.
    w->setMouseEnabled(false);
    EXPECT_FALSE(w->mouseEnabled());
}

TEST(GraphicsDesignExtensionTest, APlainGraphicHasPartsButNoTimeline)
{
    // Zero frames make graphicClass build a plain sprite, while the positive counts further down
    // build clips.
    const auto& plain = enginetest::graphicClass("Plain_GD", {"a"}, 0);
    auto w = platform::make<GDE>(&plain);
    ASSERT_NE(w->raw(), nullptr);
    EXPECT_EQ(&w->getChildAt(0), w->raw());
    EXPECT_FALSE(w->isMC());
    EXPECT_TRUE(w->innerExist("a"));
    for (const auto& op : timelineOps())
        EXPECT_NE(thrown([&] { op.call(*w); }).find("is of type [class Sprite]"), std::string::npos) << op.name;
    w->setMouseEnabled(false);
    EXPECT_FALSE(w->raw()->mouseEnabled());
}

TEST(GraphicsDesignExtensionTest, AClipMovesItsTimeline)
{
    const auto& clip = enginetest::graphicClass("Clip_GD", {"a"}, 3);
    auto w = platform::make<GDE>(&clip);
    EXPECT_TRUE(w->isMC());
    EXPECT_EQ(w->totalFrames(), 3u);
    // A frame can be given by label or by number, and numbers start at 1, so f3 is frame 3.
    w->stopAtFrame("f3");
    EXPECT_EQ(w->currentFrame(), 3u);
    w->stopAtFrame(1);
    w->nextFrame();
    EXPECT_EQ(w->currentFrame(), 2u);
    auto* mc = dynamic_cast<platform::MovieClip*>(w->raw());
    EXPECT_FALSE(mc->isPlaying());
    w->playFromFrame(1);
    EXPECT_TRUE(mc->isPlaying());
    w->stop();
    EXPECT_FALSE(mc->isPlaying());
}

TEST(GraphicsDesignExtensionTest, AGraphicBasedOnASubtypeOfTheClipPassesTheCheck)
{
    // isMC answers false for a graphic based on a subtype of the clip, yet the timeline calls
    // accept it. So a false isMC does not mean that they will be refused. The class is static so
    // that the address handed to graphicClass stays valid.
    static const platform::Class derivedClip("test::DerivedClip", &platform::MovieClip::staticClass());
    const auto& cls = enginetest::graphicClass("Derived_GD", {"a"}, 2, &derivedClip);
    auto w = platform::make<GDE>(&cls);
    EXPECT_FALSE(w->isMC());
    w->stopAtFrame(2);
    EXPECT_EQ(w->currentFrame(), 2u);
}

TEST(GraphicsDesignExtensionTest, PartsAreFoundOnTheFirstLevelOnly)
{
    const auto& cls = enginetest::graphicClass("Parts_GD", {"door", "btnGo"}, 0);
    auto w = platform::make<GDE>(&cls);
    auto* door = dynamic_cast<platform::Sprite*>(w->getInner("door"));
    ASSERT_NE(door, nullptr);
    // knob sits inside door, one level too deep for getInner, which looks only at the graphic's
    // own parts.
    auto nested = enginetest::box("knob", 0);
    door->addChild(*nested);
    EXPECT_EQ(w->getInner("knob", true), nullptr);
    // Without the second argument a missing part is an error that quotes both the part and the
    // graphic searched.
    std::string missing = thrown([&] { w->getInner("knob"); });
    EXPECT_NE(missing.find("'knob'"), std::string::npos) << missing;
    EXPECT_NE(missing.find("'" + w->raw()->toString() + "'"), std::string::npos) << missing;
    EXPECT_EQ(missing.back(), ')');
}

TEST(GraphicsDesignExtensionTest, AForcedButtonBehaviourTakesClicksAsAWhole)
{
    const auto& cls = enginetest::graphicClass("Button_GD", {"door", "btnGo"}, 0);
    auto w = platform::make<GDE>(&cls);
    // The third argument forces the behaviour on or off. When on, the children of the part stop
    // receiving the mouse, so a click lands on the part as a whole; when off, both settings are
    // undone.
    auto* door = dynamic_cast<platform::Sprite*>(w->getInner("door", false, true));
    EXPECT_TRUE(door->buttonMode());
    EXPECT_FALSE(door->mouseChildren());
    w->getInner("door", false, false);
    EXPECT_FALSE(door->buttonMode());
    EXPECT_TRUE(door->mouseChildren());

    auto* go = dynamic_cast<platform::SimpleButton*>(w->getInner("btnGo", false, false));
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->useHandCursor());

    // With the part missing there is nothing to apply the behaviour to, and the permitted null
    // comes back.
    EXPECT_EQ(w->getInner("nothing", true, true), nullptr);
}

TEST(GraphicsDesignExtensionTest, OneHoverCallbackServesEveryClip)
{
    platform::Platform p(platform::testing::fixtureOptions(), platform::Platform::Screen::Headless);
    const auto& cls = enginetest::graphicClass("Hover_GD", {"left", "right"}, 0);
    auto w = platform::make<GDE>(&cls);
    p.stage().addChild(*w);
    auto leftClip = platform::make<platform::MovieClip>();
    auto rightClip = platform::make<platform::MovieClip>();
    const auto& twoFrames = enginetest::graphicClass("HoverState_GD", {"face"}, 2);
    for (auto* holder : {w->getInner("left"), w->getInner("right")}) {
        auto made = twoFrames.construct();
        // Each part gets its own two-frame clip as child 0, which is where left and right are
        // taken from below.
        dynamic_cast<platform::Sprite*>(holder)->addChild(*dynamic_cast<platform::DisplayObject*>(made.operator->()));
    }
    auto& left =
        dynamic_cast<platform::MovieClip&>(dynamic_cast<platform::Sprite*>(w->getInner("left"))->getChildAt(0));
    auto& right =
        dynamic_cast<platform::MovieClip&>(dynamic_cast<platform::Sprite*>(w->getInner("right"))->getChildAt(0));

    std::vector<std::string> calls;
    // Frame 2 is set first so that the return to frame 1 is visibly the work of createHover.
    left.gotoAndStop(2);
    w->createHover(left, [&] { calls.push_back("first"); });
    EXPECT_EQ(left.currentFrame(), 1);
    EXPECT_TRUE(calls.empty());
    right.gotoAndStop(2);
    // Replacing the callback calls the old one once, so "first" is recorded and "second" is not.
    // The earlier createHover had no callback to replace and called nothing.
    w->createHover(right, [&] { calls.push_back("second " + std::to_string(right.currentFrame())); });
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(right.currentFrame(), 1);

    calls.clear();
    // Entering left gives one call. Moving on to right gives two more, for leaving left and for
    // entering right, three in all.
    p.pointerMove(20, 20);
    EXPECT_EQ(left.currentFrame(), 2);
    p.pointerMove(70, 20);
    EXPECT_EQ(left.currentFrame(), 1);
    EXPECT_EQ(right.currentFrame(), 2);
    EXPECT_EQ(calls.size(), 3u);

    // right stays on frame 2 afterwards, because leaving it no longer sets the frame back.
    w->removeHover(right);
    p.pointerMove(500, 500);
    EXPECT_EQ(right.currentFrame(), 2);
    EXPECT_EQ(left.currentFrame(), 1);
}

TEST(GraphicsDesignExtensionTest, SavedStateKeepsTheIndexAmongSiblings)
{
    auto parent = platform::make<platform::Sprite>();
    auto w = platform::make<GDE>();
    // Without a parent there is no index, so nothing is saved.
    EXPECT_TRUE(w->getSavedState().empty());
    parent->addChild(*platform::make<platform::Sprite>());
    parent->addChild(*w);
    EXPECT_EQ(w->getSavedState().find("zIndex")->asNumber(), 1);

    struct Case {
        platform::Record record;
        int32_t expected;
    };
    // A saved 0 is treated like an absent index and leaves -1, while 3 is kept even though the new
    // wrapper has no parent yet.
    platform::Record zero, three, none;
    zero["zIndex"] = 0;
    three["zIndex"] = 3;
    for (const auto& c : {Case{zero, -1}, Case{none, -1}, Case{three, 3}}) {
        auto fresh = platform::make<GDE>();
        fresh->loadSavedState(c.record);
        EXPECT_EQ(fresh->zIndex(), c.expected);
    }
}
