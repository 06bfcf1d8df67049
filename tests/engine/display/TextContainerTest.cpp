/*
 * Checks the wrapper that takes over a text field, or a clip holding a field named "txt", and
 * presents it as one clickable object. The tests hand it a graphic, then compare the wrapper's
 * name, text and parent links with the graphic's own, and send taps through a headless platform to
 * see which object the click reports.
 */
#include "engine/display/TextContainer.h"

#include "engine/support/HeadlessPlatform.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using com::quorvane::display::TextContainer;

namespace {

/// A padlock wheel: a backdrop and the digit field "txt" below it.
platform::Ref<platform::MovieClip> wheel(const char* name)
{
    auto clip = platform::make<platform::MovieClip>();
    clip->setName(name);
    auto backdrop = platform::make<platform::Sprite>();
    backdrop->graphics().beginFill(0x333333);
    backdrop->graphics().drawRect(0, 0, 40, 40);
    backdrop->setName("back");
    clip->addChild(*backdrop);
    auto field = platform::make<platform::TextField>();
    field->setName("txt");
    field->setText("7");
    field->setY(40);
    field->setWidth(40);
    field->setHeight(30);
    clip->addChild(*field);
    return clip;
}

// Records the target of each click as a plain pointer, which is enough for identity checks while
// the test keeps the objects alive.
struct ClickLog : platform::Object {
    void onClick(platform::Event& e) { targets.push_back(e.target()); }
    std::vector<platform::EventDispatcher*> targets;
};

} // namespace

TEST(TextContainerTest, AWheelClipReportsItsNameAndReadsItsInnerField)
{
    auto former = platform::make<platform::Sprite>();
    auto clip = wheel("txt2");
    clip->setX(15);
    former->addChild(*clip);
    // The field is looked up before wrapping, so the later comparison shows that the container
    // uses this same field and not a copy.
    auto field = platform::Ref<platform::DisplayObject>(*clip->getChildByName("txt"));

    auto container = platform::make<TextContainer>(*clip);
    EXPECT_EQ(container->name(), "txt2");
    EXPECT_EQ(&container->txt(), &field.get());
    EXPECT_EQ(container->text(), "7");
    container->setText("3");
    EXPECT_EQ(container->txt().text(), "3");

    // Wrapping moves the clip: it leaves its former parent and becomes a child of the container,
    // while its own x of 15 is kept.
    EXPECT_EQ(former->numChildren(), 0u);
    EXPECT_EQ(clip->parent(), &container.get());
    EXPECT_EQ(clip->x(), 15);
    EXPECT_FALSE(container->mouseChildren());
    EXPECT_TRUE(container->buttonMode());
}

TEST(TextContainerTest, ABareFieldBecomesTheChild)
{
    auto field = platform::make<platform::TextField>();
    field->setName("levelText");
    field->setX(5);
    auto container = platform::make<TextContainer>(*field);
    EXPECT_EQ(container->name(), "levelText");
    EXPECT_EQ(&container->txt(), &field.get());
    EXPECT_EQ(field->parent(), &container.get());
    EXPECT_EQ(field->x(), 5);
}

TEST(TextContainerTest, AClipWithoutTxtIsRefused)
{
    auto clip = platform::make<platform::MovieClip>();
    // This clip has no child named "txt", so there is no field to wrap and construction itself
    // throws.
    EXPECT_THROW(platform::make<TextContainer>(*clip), std::logic_error);
}

TEST(TextContainerTest, EveryPartClickedHasTheContainerAsTarget)
{
    enginetest::HeadlessPlatform run;
    platform::Platform& p = run.platform;
    auto clip = wheel("txt0");
    auto container = platform::make<TextContainer>(*clip);
    container->setX(100);
    container->setY(100);
    p.stage().addChild(*container);
    auto log = platform::make<ClickLog>();
    container->addEventListener(platform::MouseEvent::CLICK, &log.get(), &ClickLog::onClick);

    // Both taps aim at objects inside the clip. With mouseChildren off, the container stands in
    // for them as the target, so the log holds the container twice.
    platform::testing::tap(p, *clip->getChildByName("back"));
    platform::testing::tap(p, container->txt());
    ASSERT_EQ(log->targets.size(), 2u);
    EXPECT_EQ(log->targets[0], &container.get());
    EXPECT_EQ(log->targets[1], &container.get());
    p.stage().removeChild(*container);
}
