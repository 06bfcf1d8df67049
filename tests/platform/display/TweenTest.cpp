/*
 * Checks tweens that move one numeric property of a display object as the rig's loop advances. A
 * tween is known by its target and property together: a new one on the same pair replaces the old,
 * while others run beside it. The completion call comes just for a tween that reaches its end, not
 * for one replaced, killed or left without its target.
 */
#include "platform/display/Tween.h"
#include "Support.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

TEST(Tween, EasesEndAtTheTargetAndBackOutOvershoots)
{
    for (Tween::Ease e : {Tween::Ease::QuadOut, Tween::Ease::BackOut}) {
        EXPECT_NEAR(Tween::ease(e, 0), 0, 1e-12);
        EXPECT_DOUBLE_EQ(Tween::ease(e, 1), 1);
    }
    // QuadOut is 1 - (1 - t)², so 0.5 gives 1 - 0.25 = 0.75.
    EXPECT_DOUBLE_EQ(Tween::ease(Tween::Ease::QuadOut, 0.5), 0.75);
    EXPECT_GT(Tween::ease(Tween::Ease::BackOut, 0.8), 1);
}

TEST(Tween, MovesOnePropertyOverItsTimeAndThenCompletes)
{
    StageRig rig;
    auto b = box("b", 10, 20, 5, 5);
    int done = 0;
    Tween::to(*b, Tween::Property::X, 110, 0.5, Tween::Ease::QuadOut, [&] { ++done; });
    EXPECT_TRUE(Tween::running(*b, Tween::Property::X));
    rig.loop.advance(250);
    // Half the time gives about 10 + 100 * 0.75 = 85, past the linear midpoint of 60.
    EXPECT_GT(b->x(), 60);
    EXPECT_LT(b->x(), 110);
    EXPECT_EQ(b->y(), 20);
    EXPECT_EQ(done, 0);
    rig.loop.advance(300);
    EXPECT_EQ(b->x(), 110);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tween::running(*b, Tween::Property::X));
}

TEST(Tween, ANewTweenOfTheSamePropertyReplacesTheOldWithoutItsCompletion)
{
    StageRig rig;
    auto b = box("b", 0, 0, 5, 5);
    std::vector<std::string> ends;
    Tween::to(*b, Tween::Property::Y, 100, 0.5, Tween::Ease::BackOut, [&] { ends.push_back("first"); });
    Tween::to(*b, Tween::Property::Alpha, 0, 0.2, Tween::Ease::QuadOut, [&] { ends.push_back("alpha"); });
    rig.loop.advance(100);
    Tween::to(*b, Tween::Property::Y, -50, 0.5, Tween::Ease::QuadOut, [&] { ends.push_back("second"); });
    rig.loop.advance(1000);
    EXPECT_EQ(ends, (std::vector<std::string>{"alpha", "second"}));
    EXPECT_EQ(b->y(), -50);
    EXPECT_EQ(b->alpha(), 0);
}

TEST(Tween, KillStopsInPlaceAndADeadTargetEndsItsTween)
{
    StageRig rig;
    auto b = box("b", 0, 0, 5, 5);
    int done = 0;
    Tween::to(*b, Tween::Property::ScaleX, 3, 1, Tween::Ease::QuadOut, [&] { ++done; });
    rig.loop.advance(200);
    Tween::kill(*b, Tween::Property::ScaleX);
    double at = b->scaleX();
    rig.loop.advance(2000);
    EXPECT_EQ(b->scaleX(), at);
    {
        auto gone = box("gone", 0, 0, 5, 5);
        // Had the tween kept its target alive, the 0.3 seconds would run out below and done would
        // be 1.
        Tween::to(*gone, Tween::Property::X, 50, 0.3, Tween::Ease::QuadOut, [&] { ++done; });
    }
    rig.loop.advance(1000);
    EXPECT_EQ(done, 0);
}

} // namespace
} // namespace platform::test
