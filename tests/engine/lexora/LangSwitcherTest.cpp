/*
 * Exercises the language chooser through simulated clicks and reads the outcome back from the
 * language library. The fixture registers three one-word tables, and its helper puts a chooser on
 * the stage with one choice for each frame. A click moves the clip to another frame and installs
 * that frame's table, so the tests compare the current frame with the text found under "hi". The
 * installed table and the current chooser are reached through static calls, which makes the order
 * of setLang, construction and destroy matter in each test.
 */
#include "engine/lexora/LangSwitcher.h"
#include "engine/lexora/LangController.h"
#include "engine/lexora/LangTestTables.h"
#include "engine/lexora/events/LangEvent.h"
#include "platform/runtime/Fixture.h"
#include "support/Drawn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using com::quorvane::lexora::LangController;
using com::quorvane::lexora::LangSwitcher;
using com::quorvane::lexora::events::LangEvent;
using enginetest::TableClass;

namespace {

// The platform is declared first, so the tables register after it exists and are unregistered
// before it goes, as members are destroyed in reverse order.
class LangSwitcherTest : public ::testing::Test {
protected:
    platform::Platform p{platform::testing::fixtureOptions(), platform::Platform::Screen::Headless};
    TableClass en{"game.langs::En", {{"hi", "Hello"}}};
    TableClass fr{"game.langs::Fr", {{"hi", "Bonjour"}}};
    TableClass de{"game.langs::De", {{"hi", "Hallo"}}};
    std::vector<std::string> heard;

    platform::Ref<LangSwitcher> chooser(int frames)
    {
        // The frame count is part of the graphic's name because a drawn graphic is kept by name
        // for the whole process; under one shared name, a one-frame request could get the
        // three-frame clip.
        const platform::Class& clip =
            testsupport::drawnClip("LangFlags" + std::to_string(frames) + "_GD", 120, 90, 0x335577, frames);
        LangSwitcher::Choices choices{{1, LangSwitcher::createChoice(en.cls())},
                                      {2, LangSwitcher::createChoice(fr.cls(), false, 65, "rtl", "Vollkorn")},
                                      {3, LangSwitcher::createChoice(de.cls())}};
        // Drops the choices that have no frame: with 2 frames, upper_bound(2) points at key 3, so
        // keys 1 and 2 stay.
        choices.erase(choices.upper_bound(static_cast<unsigned>(frames)), choices.end());
        auto made = platform::make<LangSwitcher>(&clip, std::move(choices));
        p.stage().addChild(*made);
        return made;
    }
    void click(LangSwitcher& s) { platform::testing::tap(p, s); }
    // Reads the library and not the chooser, so it shows what a click really installed.
    std::string shown() { return LangController::getString("hi"); }
};

TEST_F(LangSwitcherTest, StartsOnTheInstalledLanguageAndCyclesThroughTheFrames)
{
    LangController::setLang(fr.cls());
    auto s = chooser(3);
    EXPECT_EQ(s->currentFrame(), 2u);
    std::vector<std::string> texts;
    // From frame 2 the clicks go to 3, 1, 2 and 3; the fourth click proves that the cycle goes on
    // after the wrap.
    for (int i = 0; i < 4; ++i) {
        click(*s);
        texts.push_back(shown());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Hallo", "Hello", "Bonjour", "Hallo"}));
}

TEST_F(LangSwitcherTest, BeforeAnyTableTheFirstClickTakesTheSecondFrame)
{
    struct Case {
        int frames;
        std::string afterClick;
    };
    // Frame 1 is shown at the start without having been chosen, so a click moves on to 2; with a
    // single frame the step wraps back to 1 and installs English.
    for (const Case& c : {Case{3, "Bonjour"}, Case{1, "Hello"}}) {
        auto s = chooser(c.frames);
        EXPECT_EQ(s->currentFrame(), 1u);
        click(*s);
        EXPECT_EQ(shown(), c.afterClick) << c.frames << " frames";
        p.stage().removeChild(*s);
        s->destroy();
    }
}

TEST_F(LangSwitcherTest, TheEventCarriesTheChoiceAndTheLibraryAlreadyHoldsIt)
{
    auto s = chooser(3);
    struct Listener : platform::Object {
        std::vector<std::string> seen;
        void onChosen(LangEvent& e)
        {
            // The last number is asked of the library while the event is being handled. It matches
            // the event's own slice only if the table was installed before the event was sent.
            seen.push_back(e.lang()->simpleName() + " " + (e.deviceFont() ? "device" : "embedded") + " " +
                           std::to_string(e.dialogsSlice()) + " " + e.direction() + " " + e.font() + " slice now " +
                           std::to_string(LangController::dialogsSlice()));
        }
    };
    auto listener = platform::make<Listener>();
    s->addEventListener(LangEvent::CHOSEN, listener.operator->(), &Listener::onChosen);
    click(*s);
    click(*s);
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"Fr embedded 65 rtl Vollkorn slice now 65",
                                                        "De device 50 ltr EnSpoiler Regular slice now 50"}));
    EXPECT_FALSE(LangController::embedFonts());
}

TEST_F(LangSwitcherTest, AfterDestroyClicksChangeNothing)
{
    LangController::setLang(en.cls());
    auto s = chooser(3);
    EXPECT_EQ(LangSwitcher::instance(), s.operator->());
    s->destroy();
    EXPECT_EQ(LangSwitcher::instance(), nullptr);
    // The local reference still holds the chooser, so it can be tapped after destroy.
    click(*s);
    EXPECT_EQ(shown(), "Hello");
    EXPECT_EQ(s->currentFrame(), 1u);
}

TEST_F(LangSwitcherTest, BumpDepthLiftsTheChooserAboveItsSiblings)
{
    auto s = chooser(2);
    auto cover = platform::make<platform::Sprite>();
    p.stage().addChild(*cover);
    LangSwitcher::bumpDepth();
    EXPECT_EQ(p.stage().getChildIndex(*s), p.stage().numChildren() - 1);
}

TEST(LangEventTest, DefaultsDifferFromTheChoiceAndACloneKeepsTheValues)
{
    platform::Class table("game.langs::Solo", nullptr);
    LangEvent plain(LangEvent::CHOSEN, &table);
    EXPECT_FALSE(plain.deviceFont());
    EXPECT_TRUE(LangSwitcher::createChoice(&table).deviceFont);

    // The clone is cast by reference, so a clone of a mere base event would throw here instead of
    // passing with lost fields.
    LangEvent full(LangEvent::CHOSEN, &table, true, 70, "rtl", "Vollkorn", true);
    auto copy = full.clone();
    auto& c = dynamic_cast<LangEvent&>(*copy);
    EXPECT_EQ(c.toString(), "[LangEvent type=\"lang_chosen\" lang=[class Solo] deviceFont=true dialogsSlice=70 "
                            "direction=\"rtl\" font=\"Vollkorn\" bubbles=true cancelable=false eventPhase=0]");
}

} // namespace
