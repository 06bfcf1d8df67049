/*
 * Plays intros and splashes on a headless stage by ticking frames, and counts the DESTROY events
 * they send. An intro ends once, at the last frame of its clip or at a click on its skip button,
 * while a splash answers clicks with a link and ends only with its clip. Links go to a portal
 * controller looked up by class name, which the fixture replaces with one that writes each call
 * into a list. That controller sits in the process-wide registry, so the fixture adds it before
 * every test and removes it afterwards.
 */
#include "engine/display/Intro.h"
#include "engine/display/Splash.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/support/SceneGraphics.h"
#include "engine/support/Thrown.h"

#include "platform/display/MouseEvent.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

using com::quorvane::display::Intro;
using com::quorvane::display::Splash;
using com::quorvane::display::events::EngineEvent;
using Lines = std::vector<std::string>;

namespace {

// The registered methods are plain functions without access to the fixture, so they reach the
// current test's list through this pointer. It has to point to a living list whenever one of them
// is called.
std::vector<std::string>* portalCalls = nullptr;

/// Stands in for the portal controller of the store and network services, by its name.
void registerPortal()
{
    auto c = std::make_unique<platform::Class>("com.quorvane.utils::VersionController", nullptr);
    // Each method records its own name followed by its arguments, separated by spaces. The name is
    // captured by value because the loop variable changes.
    for (std::string op : {"link", "logMetric", "sponsorLink"})
        c->addStaticMethod(op, [op](std::span<const platform::Value> args) {
            std::string line = op;
            for (const auto& a : args)
                line += " " + a.toText();
            portalCalls->push_back(line);
            return platform::Value();
        });
    platform::ClassRegistry::global().add(std::move(c));
}

struct IntroTest : ::testing::Test {
    platform::Platform platform{platform::testing::fixtureOptions(), platform::Platform::Screen::Headless};
    Lines calls;
    int destroys = 0;
    platform::Ref<platform::Object> listener = platform::make<platform::Object>();

    IntroTest()
    {
        portalCalls = &calls;
        registerPortal();
    }
    ~IntroTest() override
    {
        // Without this the next test would add the same name a second time. One test removes the
        // class itself, so this call also has to cope with a name already gone.
        platform::ClassRegistry::global().remove("com.quorvane.utils::VersionController");
        portalCalls = nullptr;
    }
    // The reference returned stays valid because the stage holds the object once the parameter is
    // gone. It must not be used after the object is taken off the stage.
    template <class T> T& show(platform::Ref<T> made)
    {
        made->addEventListener(EngineEvent::DESTROY, listener.operator->(), [this](platform::Event&) { ++destroys; });
        platform.stage().addChild(*made);
        return *made;
    }
    void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            platform.stage().tick();
    }
    void tap(const platform::DisplayObject& o) { platform::testing::tap(platform, o); }
};

using enginetest::clipGraphic;
using enginetest::filmGraphic;

} // namespace

TEST_F(IntroTest, PlaysItsClipToTheLastFrameAndAnnouncesTheEndOnce)
{
    Intro& intro =
        show(platform::make<Intro>(&filmGraphic("IntroGD", 4), nullptr, platform::Point{5, 6}, platform::Point{2, 3}));
    EXPECT_EQ(intro.x(), 5);
    EXPECT_EQ(intro.scaleY(), 3);
    EXPECT_EQ(intro.anim().name(), "anim");
    // The clip starts on frame 1 of 4. Two ticks bring it to frame 3, where nothing is announced,
    // and the third reaches frame 4 and ends it.
    frame(2);
    EXPECT_EQ(destroys, 0);
    frame();
    EXPECT_EQ(destroys, 1);
    EXPECT_FALSE(intro.anim().isPlaying());
    frame(5);
    EXPECT_EQ(destroys, 1);
    EXPECT_EQ(intro.parent(), &platform.stage()) << "its owner takes it off";
}

TEST_F(IntroTest, AOneFrameClipThatIsTheGraphicEndsAtItsFirstFrameEvent)
{
    Intro& intro = show(platform::make<Intro>(&clipGraphic("GlintGD", 1), nullptr));
    // This graphic has no inner "anim" clip, so the graphic itself is played.
    EXPECT_EQ(&intro.anim(), intro.raw());
    frame();
    EXPECT_EQ(destroys, 1);
}

TEST_F(IntroTest, ASkipClickEndsItWhereItStands)
{
    Intro& intro =
        show(platform::make<Intro>(&filmGraphic("LongGD", 50), &enginetest::graphicClass("SkipGD", {"face"}, 0)));
    ASSERT_NE(intro.skip(), nullptr);
    EXPECT_TRUE(intro.skip()->buttonMode());
    tap(*intro.skip());
    EXPECT_EQ(destroys, 1);
    // The frame is noted right after the click. The 60 further ticks exceed the 50 frames of the
    // film, so a clip still running would move on and a second end would be counted.
    int stoppedAt = intro.anim().currentFrame();
    EXPECT_LT(stoppedAt, 50);
    tap(*intro.skip());
    frame(60);
    EXPECT_EQ(destroys, 1);
    EXPECT_EQ(intro.anim().currentFrame(), stoppedAt);
}

TEST_F(IntroTest, ASplashWithoutLinkIgnoresClicks)
{
    // The last argument switches the link off, and with it the button look.
    Splash& splash = show(platform::make<Splash>(&filmGraphic("QuietGD", 50), std::nullopt, std::nullopt, false));
    EXPECT_FALSE(splash.buttonMode());
    tap(splash);
    EXPECT_TRUE(calls.empty());
}

TEST_F(IntroTest, ASplashOpensTheSponsorLinkOnEveryClickAndEndsOnlyAtItsLastFrame)
{
    // Left to its defaults, a splash uses the sponsor link and passes "Splash" as its argument.
    Splash& splash = show(platform::make<Splash>(&filmGraphic("SponsorSplashGD", 50)));
    EXPECT_TRUE(splash.buttonMode());
    tap(splash);
    tap(splash);
    EXPECT_EQ(calls, (Lines{"sponsorLink Splash", "sponsorLink Splash"}));
    EXPECT_EQ(destroys, 0);
    frame(50);
    EXPECT_EQ(destroys, 1);
    tap(splash);
    EXPECT_EQ(calls.size(), 2u) << "an ended splash no longer links";
}

TEST_F(IntroTest, ACustomLinkIsCountedOnlyForTheDeveloperGroup)
{
    struct Case {
        const char* group;
        Lines expected;
    };
    // Both groups open the link, but only "Developer" adds the logMetric call, so the lists differ
    // in length: two entries against one.
    for (const Case& c : {Case{"Developer", {"link http://a.test more Developer", "logMetric Links_Sum Developer"}},
                          Case{"Sponsor", {"link http://a.test more Sponsor"}}}) {
        calls.clear();
        // The group is part of the graphic's name, so the two rounds register different classes.
        Splash& splash = show(platform::make<Splash>(&filmGraphic(std::string("Custom") + c.group + "GD", 50),
                                                     std::nullopt, std::nullopt, true,
                                                     Splash::createCustomLink("http://a.test", "more", c.group)));
        tap(splash);
        EXPECT_EQ(calls, c.expected) << c.group;
        platform.stage().removeChild(splash);
    }
}

TEST_F(IntroTest, WithoutThePortalControllerAClickIsRefused)
{
    // The controller is looked up at the click, so the splash can still be made and shown without
    // it. The error names the class and method that were wanted.
    platform::ClassRegistry::global().remove("com.quorvane.utils::VersionController");
    Splash& splash = show(platform::make<Splash>(&filmGraphic("LoneGD", 50)));
    EXPECT_NE(enginetest::thrown([&] {
                  splash.dispatchEvent(platform::MouseEvent(std::string(platform::MouseEvent::CLICK)));
              }).find("VersionController.sponsorLink"),
              std::string::npos);
}
