/*
 * Runs effects with a chosen number of frames on a headless stage and checks that each ends once,
 * at its last frame, and then leaves its parent. Scene builds the effect and hooks up EndLog,
 * which notes the state at the moment of each event, because the frame and the parent may differ
 * by the time the test looks.
 */
#include "engine/display/Effect.h"

#include "engine/display/events/EngineEvent.h"
#include "engine/support/HeadlessPlatform.h"
#include "engine/support/TestGraphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using com::quorvane::display::Effect;
using com::quorvane::display::events::EngineEvent;

namespace {

struct EndLog : platform::Object {
    void onDestroy(EngineEvent& e)
    {
        auto* effect = static_cast<Effect*>(e.currentTarget());
        ends.push_back({effect->currentFrame(), e.initiatingObject(), effect->parent() != nullptr});
        // With removeIt set, the listener takes the effect off its parent before the effect does
        // so itself.
        if (removeIt && effect->parent())
            effect->parent()->removeChild(*effect);
    }
    struct End {
        unsigned frame;
        // The object the effect was made for, or a missing value if there was none.
        platform::Value on;
        bool stillAdded;
    };
    void onFrame(platform::Event& e)
    {
        auto* effect = static_cast<Effect*>(e.currentTarget());
        framesSeen.push_back({effect->currentFrame(), ends.size()});
    }
    std::vector<End> ends;
    /// Each frame event: the frame shown and how many ends had come by then.
    std::vector<std::pair<unsigned, std::size_t>> framesSeen;
    bool removeIt = false;
};

struct Scene {
    enginetest::HeadlessPlatform run;
    platform::Platform& p = run.platform;
    platform::Ref<EndLog> log = platform::make<EndLog>();

    platform::Ref<Effect> effect(int frames, platform::DisplayObject* on = nullptr)
    {
        // The frame count is part of the class name, so each length gets a graphic class of its
        // own.
        const auto& cls = enginetest::graphicClass("Spark" + std::to_string(frames) + "_GD", {"glow"}, frames);
        auto made = platform::make<Effect>(&cls, on);
        made->addEventListener(EngineEvent::DESTROY, &log.get(), &EndLog::onDestroy);
        made->addEventListener(platform::Event::ENTER_FRAME, &log.get(), &EndLog::onFrame);
        p.stage().addChild(*made);
        return made;
    }
};

} // namespace

TEST(EffectTest, EndsAtItsLastFrameNamingTheObjectAndLeavesItsParent)
{
    Scene s;
    auto target = platform::make<platform::Sprite>();
    target->setX(30);
    target->setY(70);
    auto effect = s.effect(3, &target.get());
    EXPECT_EQ(effect->x(), 30);
    EXPECT_EQ(effect->y(), 70);

    // Far longer than three frames need, so a single entry also proves that the end is not
    // announced again.
    s.p.advance(200);
    ASSERT_EQ(s.log->ends.size(), 1u);
    EXPECT_EQ(s.log->ends[0].frame, 3u);
    EXPECT_EQ(s.log->ends[0].on.as<platform::Sprite>(), &target.get());
    EXPECT_TRUE(s.log->ends[0].stillAdded) << "\"destroy\" comes before the effect leaves";
    EXPECT_EQ(effect->parent(), nullptr);
    // The effect's own check runs first at each frame event; frame 2 did not end it.
    using Seen = std::vector<std::pair<unsigned, std::size_t>>;
    // The two-element range below would run past the end of a shorter list.
    ASSERT_GE(s.log->framesSeen.size(), 2u);
    EXPECT_EQ(Seen(s.log->framesSeen.begin(), s.log->framesSeen.begin() + 2), (Seen{{2, 0}, {3, 1}}));
}

TEST(EffectTest, AOneFrameGraphicEndsAtItsFirstFrameEvent)
{
    Scene s;
    auto effect = s.effect(1);
    EXPECT_EQ(effect->x(), 0);
    s.p.advance(17);
    ASSERT_EQ(s.log->ends.size(), 1u);
    EXPECT_TRUE(s.log->ends[0].on.isMissing());
    EXPECT_EQ(effect->parent(), nullptr);
}

TEST(EffectTest, AListenerMayTakeTheEffectAwayItself)
{
    Scene s;
    s.log->removeIt = true;
    auto effect = s.effect(2);
    s.p.advance(500);
    EXPECT_EQ(s.log->ends.size(), 1u);
    EXPECT_EQ(effect->parent(), nullptr);
    // The effect's own removal must cope with a parent that is already gone.
    EXPECT_TRUE(s.p.loop().uncaughtErrors().empty());
}
