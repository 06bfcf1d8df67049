/*
 * Builds small timelines in memory and checks how a movie clip steps through them, by the loop's
 * frames and by jumps to numbers or labels. The helpers turn lists of children and frames into a
 * Timeline from which a MovieClip is made. Where time must pass, the rig's virtual clock runs the
 * loop, whose frame handler ticks the stage; jumps need no loop at all. Frame numbers start at 1.
 * Several tests compare object addresses, names and event logs to tell children that were kept
 * from those made anew.
 */
#include "Support.h"

#include "platform/display/MovieClip.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::test;

namespace {

/// A timeline child made as an empty sprite, counting how many were made.
TimelineChild part(int id, std::string name, double x, double alpha = 1, int* made = nullptr)
{
    TimelineChild c;
    c.id = id;
    c.name = std::move(name);
    c.matrix = Matrix::translation(x, 0);
    c.alpha = alpha;
    // The closure holds the bare pointer, so the counter must outlive the timeline. A null pointer
    // means that nobody counts.
    c.create = [made]() -> Ref<DisplayObject> {
        if (made)
            ++*made;
        return make<Sprite>();
    };
    return c;
}

std::shared_ptr<Timeline> frames(std::vector<TimelineFrame> f)
{
    auto t = std::make_shared<Timeline>();
    t->frames = std::move(f);
    return t;
}

// The parentheses ask for n value-initialised frames, with no label and no children. n must not be
// negative, since the cast would turn it into a huge count.
std::shared_ptr<Timeline> blankFrames(int n) { return frames(std::vector<TimelineFrame>(std::size_t(n))); }

// Names run from the bottom child to the top one, so a test can check stacking order with one
// string; an empty container gives "".
std::string childNames(const DisplayObjectContainer& c)
{
    std::string s;
    for (const auto& ch : c.children())
        s += (s.empty() ? "" : ",") + ch->name();
    return s;
}

} // namespace

TEST(Timeline, ANewClipPlaysAndLoopsOneFrameATick)
{
    StageRig rig;
    auto clip = make<MovieClip>(blankFrames(3));
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->isPlaying());
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        rig.frames(1);
        seen.push_back(clip->currentFrame());
    }
    // From frame 1 of 3, four ticks give 2, 3, back to 1, then 2.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2}));
    clip->stop();
    rig.frames(2);
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST(Timeline, NestedClipsRunUnderAStoppedParentAndOffTheStage)
{
    StageRig rig;
    auto parent = make<MovieClip>(blankFrames(2));
    auto child = make<MovieClip>(blankFrames(4));
    parent->addChild(child);
    parent->stop();
    // The lengths are chosen so that three ticks from frame 1 wrap neither running clip: the child
    // ends on 4 of 4 and this one on 4 of 5.
    auto loose = make<MovieClip>(blankFrames(5)); // on no stage at all
    rig.stage->addChild(parent);
    rig.frames(3);
    EXPECT_EQ(parent->currentFrame(), 1);
    EXPECT_EQ(child->currentFrame(), 4);
    EXPECT_EQ(loose->currentFrame(), 4);
}

TEST(Timeline, AFrameChangeKeepsSharedChildrenAndDropsMissingOnes)
{
    StageRig rig;
    int made = 0;
    auto clip = make<MovieClip>(frames({
        {"", {part(1, "a", 0, 1, &made), part(2, "b", 10, 1, &made)}},
        {"", {part(1, "a", 50, 0.5, &made), part(3, "c", 20, 1, &made)}},
    }));
    clip->stop();
    rig.stage->addChild(clip);
    DisplayObject* a = clip->getChildByName("a");
    ASSERT_NE(a, nullptr);
    // This reference keeps b alive once the clip lets go of it. Its parent can then still be read,
    // and the new b made later cannot land at the same address, which the last comparison relies
    // on.
    Ref<DisplayObject> b(*clip->getChildByName("b"));
    auto log = make<EventLog>();
    log->listen(*a, {"poke"});
    log->listen(*b, {Event::REMOVED, Event::REMOVED_FROM_STAGE});

    clip->gotoAndStop(2);
    EXPECT_EQ(childNames(*clip), "a,c");
    EXPECT_EQ(clip->getChildByName("a"), a);
    EXPECT_EQ(a->x(), 50);
    EXPECT_EQ(a->alpha(), 0.5);
    EXPECT_EQ(b->parent(), nullptr);
    a->dispatchEvent(Event("poke"));
    // The listener put on a before the jump still hears the event, so a is the same object and not
    // a copy with new values.
    EXPECT_EQ(log->take(), (Lines{"b:removed", "b:removedFromStage", "a:poke"}));

    clip->gotoAndStop(1);
    EXPECT_NE(clip->getChildByName("b"), b.operator->()); // one that left comes back new
    // Frame 1 made a and b, frame 2 made c, and the return to frame 1 made b again: 4 in all, with
    // a made once.
    EXPECT_EQ(made, 4);
}

TEST(Timeline, ChildrenThatCodeMovedOrAddedAreLeftAlone)
{
    StageRig rig;
    auto clip = make<MovieClip>(frames({
        {"", {part(1, "a", 0), part(2, "b", 0)}},
        {"", {part(1, "a", 30), part(2, "b", 30), part(3, "new", 0)}},
    }));
    clip->stop();
    auto extra = named("extra");
    clip->addChild(extra);
    DisplayObject* a = clip->getChildByName("a");
    // Setting a position or rotation by hand takes a out of the timeline's control, so the jump
    // does not apply frame 2's x of 30 to it. The untouched b does follow.
    a->setX(99);
    a->setRotation(45);
    clip->gotoAndStop(2);
    EXPECT_EQ(a->x(), 99);
    EXPECT_EQ(a->rotation(), 45);
    EXPECT_EQ(clip->getChildByName("b")->x(), 30);
    // The new timeline child goes above its timeline neighbour, beneath what code added on top.
    EXPECT_EQ(childNames(*clip), "a,b,new,extra");

    auto elsewhere = named("elsewhere");
    // Moving b to another parent takes it from the clip for good: passing through frames 1 and 2
    // neither pulls it back nor makes a second b, though both frames list it.
    elsewhere->addChild(*clip->getChildByName("b"));
    clip->gotoAndStop(1);
    clip->gotoAndStop(2);
    EXPECT_EQ(childNames(*clip), "a,new,extra");
    EXPECT_EQ(childNames(*elsewhere), "b");
}

TEST(Timeline, AFrameChangeIsSynchronous)
{
    StageRig rig;
    std::vector<std::string> heard;
    // The factory below needs the clip before the clip exists, so it reads this pointer when it
    // runs. The first frame has no children, which keeps the factory from running while the
    // pointer is still null.
    MovieClip* owner = nullptr;
    auto log = make<EventLog>();
    TimelineChild late = part(1, "late", 0);
    late.create = [&]() -> Ref<DisplayObject> {
        auto s = named("late");
        s->addEventListener(Event::ADDED_TO_STAGE, log.operator->(),
                            [&](Event&) { heard.push_back("addedToStage@" + std::to_string(owner->currentFrame())); });
        return s;
    };
    auto clip = make<MovieClip>(frames({{"", {}}, {"", {late}}}));
    owner = clip.operator->();
    rig.stage->addChild(clip);
    // No loop time passes here: the child is made, put on the stage and told so inside this call,
    // and its listener already sees frame 2.
    clip->gotoAndStop(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"addedToStage@2"}));
    EXPECT_EQ(clip->getChildByName("late")->stage(), rig.stage.operator->());
}

TEST(Timeline, LabelsAndJumps)
{
    auto clip = make<MovieClip>(frames({{"closed", {}}, {"", {}}, {"open", {}}, {"", {}}}));
    EXPECT_EQ(clip->labels(), (std::vector<FrameLabel>{{"closed", 1}, {"open", 3}}));
    clip->gotoAndStop("open");
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 4);
    // currentLabel() looks back to the nearest label at or before the frame, here "open" on frame
    // 3, while currentFrameLabel() wants one on the frame itself.
    EXPECT_EQ(clip->currentLabel(), "open");
    EXPECT_EQ(clip->currentFrameLabel(), "");
    clip->nextFrame(); // no wrap
    EXPECT_EQ(clip->currentFrame(), 4);
    clip->gotoAndPlay(1);
    EXPECT_TRUE(clip->isPlaying());
    // Stepping back from frame 1 stays there, but it still stops the clip.
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    // Numbers out of range are clamped to the ends: 99 gives 4 and -3 gives 1. An unknown label
    // throws instead.
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 4);
    clip->gotoAndStop(-3);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_THROW(clip->gotoAndPlay("missing"), std::invalid_argument);
}

TEST(Timeline, TheFrameEventReachesEveryListenerAfterTheTimelinesMoved)
{
    StageRig rig;
    auto clip = make<MovieClip>(blankFrames(3));
    auto onStage = named("onStage");
    rig.stage->addChild(onStage);
    auto offStage = named("offStage");
    auto log = make<EventLog>();
    std::vector<std::string> order;
    offStage->addEventListener(Event::ENTER_FRAME, log.operator->(),
                               [&](Event&) { order.push_back("off@" + std::to_string(clip->currentFrame())); });
    onStage->addEventListener(Event::ENTER_FRAME, log.operator->(), [&](Event&) { order.push_back("on"); });
    {
        // The sprite dies at the end of this block with its listener still added, and the next
        // frame must not call it.
        auto dying = named("dying");
        dying->addEventListener(Event::ENTER_FRAME, log.operator->(), [&](Event&) { order.push_back("dead"); });
    }
    rig.frames(1);
    // "off@2" shows that the clip had already moved from frame 1 when the listeners ran, and that
    // a sprite on no stage hears the event too.
    EXPECT_EQ(order, (std::vector<std::string>{"off@2", "on"}));

    offStage->removeEventListener(Event::ENTER_FRAME, log.operator->());
    order.clear();
    rig.frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"on"}));
}

TEST(Timeline, FramesAreWantedOnlyWhileSomethingMoves)
{
    StageRig rig;
    // With the pending redraw out of the way, wantsFrames() answers for movement alone.
    rig.stage->clearRedraw();
    EXPECT_FALSE(rig.stage->wantsFrames());
    auto clip = make<MovieClip>(blankFrames(2));
    EXPECT_TRUE(rig.stage->wantsFrames());
    clip->stop();
    EXPECT_FALSE(rig.stage->wantsFrames());
    auto log = make<EventLog>();
    // The clip is stopped and on no stage, so the listener by itself is what keeps frames coming.
    clip->addEventListener(Event::ENTER_FRAME, log.operator->(), [](Event&) {});
    EXPECT_TRUE(rig.stage->wantsFrames());
}

TEST(Timeline, AFailingFrameListenerLeavesTheOthersTheirFrame)
{
    StageRig rig;
    // The rig rethrows errors by default; switched off, they are collected in uncaughtErrors() and
    // the frames go on. Two frames give two entries.
    rig.loop.setRethrow(false);
    auto log = make<EventLog>();
    auto a = named("a"), b = named("b");
    int heard = 0;
    a->addEventListener(Event::ENTER_FRAME, log.operator->(), [](Event&) { throw std::runtime_error("broken"); });
    b->addEventListener(Event::ENTER_FRAME, log.operator->(), [&](Event&) { ++heard; });
    rig.frames(2);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(rig.loop.uncaughtErrors(), (std::vector<std::string>{"broken", "broken"}));
}
