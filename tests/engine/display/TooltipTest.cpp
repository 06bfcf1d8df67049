/*
 * Tests the tooltip service by binding texts to sprites on a headless stage and moving the pointer
 * over them. The service is static, so it has to be initialised with a stage and a graphic before
 * anything is bound. Pointer moves then show, place and remove the single box that the tests read
 * through instance(). Language tables supply the keyed texts, and registered sound classes supply
 * the dubs whose playback is counted on the platform's audio.
 */
#include "engine/display/Tooltip.h"
#include "engine/display/TextExtend.h"
#include "engine/lexora/LangController.h"
#include "engine/lexora/LangTestTables.h"
#include "engine/support/HeadlessPlatform.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/Sound.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/Drawn.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using com::quorvane::display::Tooltip;
using com::quorvane::lexora::LangController;
using platform::DisplayObject;

namespace {

// The children are named "bgcenter" and "txt", the names that the helpers below look up. The
// background starts 30 wide, the figure the growth check compares with.
const platform::Class& tipGraphic()
{
    using testsupport::box;
    using testsupport::text;
    return testsupport::drawn("TestTip_GD", 0, 0, 0, {box("bgcenter", {0, 0, 30, 20}), text("txt", {0, 0, 30, 20})});
}

const platform::Class& dubSound(const std::string& name)
{
    // The class registry is global and outlives a single test, so a name registered earlier is
    // reused and not added again.
    if (const platform::Class* c = platform::ClassRegistry::global().find(name))
        return *c;
    return platform::ClassRegistry::global().add(
        name, &platform::objectClassInfo(), [](const platform::Class&, const platform::Value*) {
            platform::PcmData pcm;
            pcm.samples.assign(platform::PcmData::SAMPLE_RATE, 100);
            return platform::RefPtr<platform::Object>(platform::make<platform::Sound>(std::move(pcm)));
        });
}

// The platform is declared first because the references below it are taken from it, and it is
// destroyed last, after the language tables.
struct TooltipTest : ::testing::Test {
    enginetest::HeadlessPlatform hp;
    platform::Platform& p = hp.platform;
    platform::Stage& stage = p.stage();
    enginetest::TableClass en{"game.langs::TipEn", {{"key_door", "A heavy door"}, {"key_lamp", "Lamp"}}};
    enginetest::TableClass fr{"game.langs::TipFr",
                              {{"key_door", "Une porte lourde et vieille"}, {"key_lamp", "Lampe"}}};

    TooltipTest()
    {
        LangController::setLang(en.cls());
        Tooltip::init(stage, &tipGraphic());
    }

    platform::Ref<platform::Sprite> target(double x, double y, double w = 200, double h = 200)
    {
        auto s = platform::make<platform::Sprite>();
        s->graphics().beginFill(0x00FF00);
        s->graphics().drawRect(0, 0, w, h);
        s->setX(x);
        s->setY(y);
        stage.addChild(*s);
        return s;
    }
    std::string shownText() const
    {
        Tooltip* t = Tooltip::instance();
        // An instance may exist without being on display, so a tooltip counts as shown when the
        // stage is its parent.
        if (!t || t->parent() != &stage)
            return "none";
        auto* field = dynamic_cast<platform::TextField*>(t->getInner("txt"));
        return field ? field->text() : "no field";
    }
    DisplayObject& bg() const { return *Tooltip::instance()->getInner("bgcenter"); }
};

// A plain test without the fixture, whose constructor would already have called init.
TEST(TooltipServiceTest, BindingNeedsTheServiceInitialised)
{
    enginetest::HeadlessPlatform fresh;
    auto s = platform::make<platform::Sprite>();
    EXPECT_THROW(Tooltip::bind(*s, "key_door"), std::logic_error);
}

TEST_F(TooltipTest, TheBoxSitsBesideThePointerAndStaysOnTheStage)
{
    auto wide = target(0, 0, 1280, 720);
    Tooltip::bind(*wide, "key_door");
    // With a gap of 10, a pointer at x 1250 would put the left edge at 1260 and a box wider than
    // 30 past 1280, so the box goes to the left. At y 20 a box 20 high would start at 20 - 20 - 5
    // = -5, so it goes below the pointer, at 20 + 45 = 65.
    struct Case {
        const char* where;
        double px, py;
        bool leftOfPointer, belowPointer;
    };
    for (const Case& c :
         {Case{"open space", 400, 300, false, false}, Case{"near the right edge", 1250, 300, true, false},
          Case{"near the top", 400, 20, false, true}}) {
        p.pointerMove(c.px, c.py);
        Tooltip* t = Tooltip::instance();
        ASSERT_NE(t, nullptr) << c.where;
        double w = t->width(), h = t->height();
        EXPECT_EQ(t->x(), c.leftOfPointer ? c.px - w : c.px + Tooltip::GAP) << c.where;
        EXPECT_EQ(t->y(), c.belowPointer ? c.py + 45 : c.py - h - 5) << c.where;
    }
    EXPECT_GT(Tooltip::instance()->width(), 30) << "the background grows with its text";
}

TEST_F(TooltipTest, TheBoxFollowsThePointerAndGoesWhenItLeaves)
{
    auto door = target(100, 200);
    Tooltip::bind(*door, "key_door");
    p.pointerMove(150, 300);
    EXPECT_EQ(shownText(), "A heavy door");
    p.pointerMove(180, 320);
    // The box moves with the pointer while it stays over the same object: 180 plus the gap of 10.
    // The move also asks for a redraw at once.
    EXPECT_EQ(Tooltip::instance()->x(), 190);
    EXPECT_TRUE(stage.takeRedrawNow());
    // The door covers 100 to 300 across and 200 to 400 down, so this point lies outside it.
    p.pointerMove(700, 600);
    EXPECT_EQ(shownText(), "none");
    p.pointerMove(150, 300);
    EXPECT_EQ(shownText(), "A heavy door") << "leaving arms the tooltip again";
}

TEST_F(TooltipTest, ALanguageChangeRewritesAKeyedTextButNotARawOne)
{
    auto door = target(100, 200);
    auto sign = target(500, 200);
    Tooltip::bind(*door, "key_door");
    // The third argument marks the text as raw: it is shown as written and not looked up in the
    // language table, so later language changes leave it alone.
    Tooltip::bind(*sign, Tooltip::createTooltip("Harbour Street", nullptr, true));
    p.pointerMove(150, 300);
    // Taken before the language changes, because the longer French text must not resize the
    // background that is already on display.
    double width = bg().width();
    LangController::setLang(fr.cls());
    EXPECT_EQ(shownText(), "Une porte lourde et vieille");
    EXPECT_EQ(bg().width(), width) << "the background keeps the size it was made with";

    p.pointerMove(550, 300);
    EXPECT_EQ(shownText(), "Harbour Street");
    LangController::setLang(en.cls());
    EXPECT_EQ(shownText(), "Harbour Street");
}

TEST_F(TooltipTest, RebindingAppliesAtTheNextMoveAndUnbindingRemovesOnlyItsOwn)
{
    auto door = target(100, 200);
    auto lamp = target(500, 200);
    Tooltip::bind(*door, "key_door");
    Tooltip::bind(*lamp, "key_lamp");
    p.pointerMove(150, 300);
    // Binding again while the tooltip is up replaces the binding but not the box on display, which
    // is rebuilt at the next pointer move, even one of a single pixel.
    Tooltip::bind(*door, "key_lamp");
    EXPECT_EQ(shownText(), "A heavy door");
    p.pointerMove(151, 300);
    EXPECT_EQ(shownText(), "Lamp");

    // The lamp's text is what is shown, but it belongs to the door's binding, so unbinding the
    // lamp leaves it up. Ownership goes by object and not by key.
    Tooltip::unbind(*lamp);
    EXPECT_EQ(shownText(), "Lamp") << "the other object's tooltip stays";
    Tooltip::unbind(*door);
    EXPECT_EQ(shownText(), "none");
    p.pointerMove(152, 300);
    EXPECT_EQ(shownText(), "none");
}

TEST_F(TooltipTest, DubsPlayOnlyWhenSetUpAndOutliveTheirTooltip)
{
    // The sounds are registered under the text key with "_MP3" added, which is how a bound key
    // leads to its dub.
    dubSound("key_door_MP3");
    dubSound("key_lamp_MP3");
    auto door = target(100, 200);
    auto lamp = target(500, 200);
    Tooltip::bind(*door, Tooltip::createTooltip("key_door", nullptr, false, true));
    Tooltip::bind(*lamp, Tooltip::createTooltip("key_lamp", nullptr, false, true));

    p.pointerMove(150, 300);
    EXPECT_EQ(p.audio().playingCount(), 0u) << "no sound package given";

    // The last argument turns dubs on. A value of false still counts as given, since the dubs
    // below play after it. The bindings made before this second init stay in force.
    Tooltip::init(stage, &tipGraphic(), false, platform::Value(false));
    LangController::switchMute();
    p.pointerMove(550, 300);
    EXPECT_EQ(p.audio().playingCount(), 0u) << "muted";
    // switchMute is a toggle, so it has to be called a second time to undo the first. The pointer
    // then goes to the door, as a tooltip that is already up would not start its dub.
    LangController::switchMute();

    p.pointerMove(150, 300);
    EXPECT_EQ(p.audio().playingCount(), 1u);
    p.pointerMove(700, 600);
    EXPECT_EQ(shownText(), "none");
    EXPECT_EQ(p.audio().playingCount(), 1u) << "the dub plays on";
    // The count stays at 1 because the lamp's dub replaces the door's and does not play over it.
    p.pointerMove(550, 300);
    EXPECT_EQ(p.audio().playingCount(), 1u) << "the next dub stops the first";
    Tooltip::stopDub();
    EXPECT_EQ(p.audio().playingCount(), 0u);
}

} // namespace
