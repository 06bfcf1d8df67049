/*
 * Opens CoderNew screens on generated graphics, taps their keys or types into their field, and
 * compares the helper events that come out. The test coders have constructors without parameters,
 * so a test places settings and mask in next() before the screen is made, and the fixture clears
 * them afterwards. The view keeps a screen and its typed text after unloading it, so a test that
 * needs a new coder of the same class must first remove the screen or replace the view. Reading
 * the event log with take() also empties it, which is why many steps call it just to drop earlier
 * events.
 */
#include "engine/Ventora/helpers/CoderNew.h"
#include "engine/Ventora/PopupScreen.h"
#include "engine/Ventora/events/HelperEvent.h"
#include "engine/Ventora/helpers/PuzzleFixture.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/support/Thrown.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEvent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using com::quorvane::Ventora::PopupScreen;
using com::quorvane::Ventora::events::HelperEvent;
using com::quorvane::Ventora::helpers::Code;
using com::quorvane::Ventora::helpers::CoderNew;
using enginetest::thrown;
using puzzletest::clip;
using puzzletest::field;
using puzzletest::key;
using puzzletest::Part;
using Lines = std::vector<std::string>;

namespace {

/// What the next coder is built with.
struct Next {
    std::optional<Code::Settings> settings;
    // Without a value the display shows the typed text itself.
    std::optional<std::string> mask;
    Code::Sounds sounds;
};
Next& next()
{
    static Next n;
    return n;
}

// Builds a full digit pad: keys btn0 to btn9, the display txt, btnC to clear and btnD to delete.
// Adding btndone changes when the input is judged, so the two variants need graphics of their own.
std::vector<Part> digitParts(bool done)
{
    std::vector<Part> parts;
    for (int i = 0; i < 10; ++i)
        parts.push_back(key("btn" + std::to_string(i)));
    parts.push_back(field("txt"));
    parts.push_back(key("btnC"));
    parts.push_back(key("btnD"));
    if (done)
        parts.push_back(key("btndone"));
    return parts;
}

const platform::Class& digitsGraphic()
{
    static const platform::Class& c = puzzletest::puzzleGraphic("Digits_GD", digitParts(false));
    return c;
}
const platform::Class& digitsDoneGraphic()
{
    static const platform::Class& c = puzzletest::puzzleGraphic("DigitsDone_GD", digitParts(true));
    return c;
}
/// Six letter keys with their captions.
const platform::Class& lettersGraphic()
{
    // The lambda runs once, when the static is initialised. Its return type is spelled out because
    // a deduced one would drop the reference and try to copy the class.
    static const platform::Class& c = []() -> const platform::Class& {
        std::vector<Part> parts;
        for (int i = 0; i < 6; ++i) {
            parts.push_back(key("btn" + std::to_string(i)));
            parts.push_back(field("letter" + std::to_string(i)));
        }
        return puzzletest::puzzleGraphic("Letters_GD", parts);
    }();
    return c;
}
const platform::Class& clipKeysGraphic()
{
    // Two frames per key, so that a pressed key has a second frame to show.
    static const platform::Class& c = puzzletest::puzzleGraphic("ClipKeys_GD", {clip("btn0", 2), clip("btn1", 2)});
    return c;
}
const platform::Class& typedGraphic()
{
    static const platform::Class& c = puzzletest::puzzleGraphic("Typed_GD", {field("txt"), key("btndone")});
    return c;
}
// Has numbered fields but none called plain txt, which is the one a typed-input coder needs.
const platform::Class& fieldsGraphic()
{
    static const platform::Class& c =
        puzzletest::puzzleGraphic("TypedFields_GD", {field("txt0"), field("txt1"), key("btndone")});
    return c;
}

// Reads next() while it is being constructed, so later changes there do not reach an existing
// coder. The using lines make the named base methods callable from the tests.
class Coder : public CoderNew {
public:
    explicit Coder(const platform::Class& graphic)
        : CoderNew(&graphic, next().sounds, next().settings, 1, "btn", next().mask)
    {}
    using CoderNew::clear;
    using CoderNew::eliminate;
    using CoderNew::hasExcessLetters;
    using CoderNew::invokeNumber;
};

// Gives each graphic a class of its own, because the view loads and removes screens by class. The
// constructor takes no arguments, so a coder can be made from its class alone.
#define CODER(Name, graphic)                                                                                           \
    class Name : public Coder {                                                                                        \
        PLATFORM_CLASS()                                                                                               \
    public:                                                                                                            \
        Name() : Coder(graphic()) {}                                                                                   \
    };                                                                                                                 \
    PLATFORM_DEFINE_CLASS(Name, "test::" #Name, CoderNew::staticClass())

CODER(Digits, digitsGraphic)
CODER(DigitsDone, digitsDoneGraphic)
CODER(Letters, lettersGraphic)
CODER(ClipKeys, clipKeysGraphic)
CODER(Typed, typedGraphic)
CODER(TypedFields, fieldsGraphic)

/// Looks its settings up by its own class.
class Registered : public CoderNew {
    PLATFORM_CLASS()
public:
    Registered() : CoderNew(&digitsGraphic()) {}
};
PLATFORM_DEFINE_CLASS(Registered, "test::Registered", CoderNew::staticClass())

struct CoderNewTest : puzzletest::PuzzleTest {
    // next() outlives the test, so a mask or settings left there would reach the next one.
    ~CoderNewTest() override { next() = {}; }

    // Stores the settings before showing, since the constructor picks them up from next(). Leaving
    // out the mask also clears one set by an earlier call.
    template <class T> T& open(Code::Settings settings, std::optional<std::string> mask = std::nullopt)
    {
        next().settings = std::move(settings);
        next().mask = std::move(mask);
        return show<T>();
    }
    void press(CoderNew& coder, const std::string& keys)
    {
        // The characters are key numbers, not entries: "0" taps btn0, whatever the mapping makes
        // it type. With the default digits the two are the same.
        for (char k : keys)
            tap(coder, std::string("btn") + k);
    }
    // The question mark keeps a display without text apart from one showing an empty string.
    std::string shown(CoderNew& coder) { return coder.txt()->text().value_or("?"); }
};

} // namespace

TEST_F(CoderNewTest, EveryKeyIsJudgedByTheTailOfWhatWasTyped)
{
    struct Case {
        Code::Solution solution;
        std::string keys;
        Lines heard;
    };
    const std::string change = std::string(HelperEvent::CHANGE);
    const std::string lose = std::string(HelperEvent::LOSE) + " 0";
    // In the first case 9, 91, 912 and 9123 each lose, then 91234 ends in 1234 and is done. In the
    // second, "12" ends in both solutions and the earlier one gives the id 0. In the third, "2"
    // fits just the solution at index 1.
    const Case cases[] = {
        {"1234", "91234", {change, lose, change, lose, change, lose, change, lose, change, "helper_done 0"}},
        {std::vector<std::string>{"12", "2"}, "12", {change, lose, change, "helper_done 0"}},
        {std::vector<std::string>{"12", "2"}, "2", {change, "helper_done 1"}},
    };
    for (const Case& c : cases) {
        Digits& coder = open<Digits>(Code::createCoderSettings(std::nullopt, c.solution));
        press(coder, c.keys);
        EXPECT_EQ(heard->take(), c.heard) << c.keys;
        // A kept Digits screen would still hold the last case's text and settings, so each case
        // gets a new view. The coder reference must not be used after this.
        view->destroy();
        view = platform::make<com::quorvane::display::View>();
        platform.stage().addChild(*view);
    }
}

TEST_F(CoderNewTest, ChangeCarriesTheKeyTheWholeTextAndItsTail)
{
    Digits& coder = open<Digits>(Code::createCoderSettings(std::nullopt, "12"));
    press(coder, "987");
    // Three wrong keys send a change and a lose each, so index 4 is the change for the third key.
    ASSERT_EQ(heard->ids.size(), 6u);
    const platform::Record& last = heard->ids[4].asRecord();
    EXPECT_EQ(last.find("last")->asString(), "7");
    EXPECT_EQ(last.find("all")->asString(), "987");
    // The tail is as long as the solution: two characters here, so "987" is cut to "87".
    EXPECT_EQ(last.find("cut")->asString(), "87");
    EXPECT_EQ(last.find("id")->asString(), "7");
}

TEST_F(CoderNewTest, WithADoneButtonOnlyDoneJudges)
{
    DigitsDone& coder = open<DigitsDone>(Code::createCoderSettings(std::nullopt, "42"));
    // Nothing has been typed yet, and that is reported as a skip rather than a lose.
    tap(coder, "btndone");
    EXPECT_EQ(heard->take(), Lines{"helper_skip 0"});
    press(coder, "41");
    // With a done button, key presses send no change events either.
    EXPECT_EQ(heard->take(), Lines{});
    tap(coder, "btndone");
    EXPECT_EQ(heard->take(), Lines{"helper_lose 0"});
    // Judging looks at the tail, so this succeeds whether or not the wrong 41 is still in front of
    // it.
    press(coder, "42");
    tap(coder, "btndone");
    EXPECT_EQ(heard->take(), Lines{"helper_done 0"});
}

TEST_F(CoderNewTest, DisplayShowsTheTailMaskedOrNotAndDeleteAndClearEditIt)
{
    Digits& plain = open<Digits>(Code::createCoderSettings(std::nullopt, "0000"));
    // The four-character solution sets the width of the display: all six digits are kept, and the
    // last four are shown.
    press(plain, "123456");
    EXPECT_EQ(shown(plain), "3456");
    EXPECT_EQ(plain.txt()->maxChars(), 4);
    heard->take();
    // Deleting works on the whole text, not on the visible part, so the hidden 2 moves back into
    // view.
    tap(plain, "btnD");
    EXPECT_EQ(plain.typed(), "12345");
    EXPECT_EQ(shown(plain), "2345");
    tap(plain, "btnC");
    EXPECT_EQ(plain.typed(), "");
    EXPECT_EQ(shown(plain), "");
    // Deleting from an empty text does nothing.
    tap(plain, "btnD");
    EXPECT_EQ(plain.typed(), "");
    // Neither delete nor clear sends a helper event.
    EXPECT_EQ(heard->take(), Lines{});

    view->unloadScreen();
    DigitsDone& masked = open<DigitsDone>(Code::createCoderSettings(std::nullopt, "0000"), "*");
    press(masked, "123");
    EXPECT_EQ(shown(masked), "***");
    // Six characters are typed by now, but the mask is cut to the solution's length just like
    // plain text.
    press(masked, "456");
    EXPECT_EQ(shown(masked), "****");
}

TEST_F(CoderNewTest, RepeatedEntriesEachTypeTheirEntry)
{
    Letters& coder = open<Letters>(Code::createCoderSettings(Code::Mapping{"7", "7", "1", "2", "3", "4"}, "77"));
    // Keys btn0 and btn1 both carry "7", so the two presses must give "77"; each key has to go by
    // its own position in the mapping, not by the value of its entry.
    press(coder, "0");
    press(coder, "1");
    EXPECT_EQ(heard->take().back(), "helper_done 0");
    EXPECT_EQ(coder.typed(), "77");
}

TEST_F(CoderNewTest, CaptionsShowTheirEntryInDeviceFontsAndTakeNoPointer)
{
    Letters& coder = open<Letters>(Code::createCoderSettings(Code::Mapping{"Q", "W", "E", "R", "T", "Y"}, "QW"));
    // Caption and key share their number: letter4 shows the entry at index 4, which is "T".
    auto& caption = static_cast<platform::TextField&>(part(coder, "letter4"));
    EXPECT_EQ(caption.text(), "T");
    EXPECT_FALSE(caption.embedFonts());
    // A caption that took the pointer could swallow clicks meant for a key beneath it.
    EXPECT_FALSE(caption.mouseEnabled());
}

TEST_F(CoderNewTest, EliminationRemovesHalfTheWrongKeysAndSaysWhenAtMostOneWasLeft)
{
    struct Case {
        std::string solution;
        std::size_t removed;
        bool noneLeft;
    };
    // Half the wrong keys go, rounded down, but at least one if there is any. Solution A leaves
    // five wrong keys and loses two, ABC leaves three and loses one, ABCDE leaves one and loses
    // it. The closing notice comes when one or none was wrong to begin with.
    for (const Case& c :
         {Case{"A", 2, false}, Case{"ABC", 1, false}, Case{"ABCDE", 1, true}, Case{"ABCDEF", 0, true}}) {
        Letters& coder =
            open<Letters>(Code::createCoderSettings(Code::Mapping{"A", "B", "C", "D", "E", "F"}, c.solution));
        EXPECT_EQ(coder.hasExcessLetters(), c.removed > 0) << c.solution;
        coder.eliminate();
        // Copied first, because take() empties the ids together with the lines.
        std::vector<platform::Value> ids = heard->ids;
        Lines lines = heard->take();
        // Each removal sends two events, the button and then its caption; the notice adds one
        // more.
        ASSERT_EQ(lines.size(), 2 * c.removed + (c.noneLeft ? 1 : 0)) << c.solution;
        for (std::size_t i = 0; i < c.removed; ++i) {
            auto* button = ids[2 * i].as<platform::DisplayObject>();
            auto* caption = ids[2 * i + 1].as<platform::DisplayObject>();
            ASSERT_TRUE(button && caption);
            const std::string index = button->name().substr(3);
            EXPECT_EQ(caption->name(), "letter" + index);
            // The mapping runs from A to F in order, so the key number gives the letter: btn3
            // stands for D, which must not be part of the solution.
            EXPECT_EQ(c.solution.find(char('A' + std::stoi(index))), std::string::npos) << "a needed key went";
            // An eliminated key takes no more presses.
            tap(*button);
            EXPECT_EQ(coder.typed(), "") << c.solution;
        }
        if (c.noneLeft) {
            EXPECT_EQ(lines.back(), "helper_no_false_buttons_left 0");
        }
        // Unloading alone would leave this coder in the view; it must also be removed so that the
        // next case is built with its own solution.
        view->unloadScreen();
        view->removeScreen(&Letters::staticClass());
    }
}

TEST_F(CoderNewTest, AKeyIsWrongOnlyWhenNoSolutionUsesIt)
{
    // The two solutions together use A to D, which leaves E and F on btn4 and btn5 as wrong keys.
    // Half of two is one, so one button and its caption go, and either key may be picked.
    Letters& coder = open<Letters>(
        Code::createCoderSettings(Code::Mapping{"A", "B", "C", "D", "E", "F"}, std::vector<std::string>{"AB", "CD"}));
    EXPECT_TRUE(coder.hasExcessLetters());
    coder.eliminate();
    auto* first = heard->ids.front().as<platform::DisplayObject>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->name() == "btn4" || first->name() == "btn5") << first->name();
    EXPECT_EQ(heard->take().size(), 2u);

    // Once the keys of neither solution have gone, those of either one stay.
    for (const char* gone : {"btn4", "btn5"})
        part(coder, gone).setVisible(false);
    // Hiding the keys by hand is enough: a key that is not visible no longer counts as one to
    // remove.
    EXPECT_FALSE(coder.hasExcessLetters());
    coder.eliminate();
    EXPECT_EQ(heard->take(), Lines{"helper_no_false_buttons_left 0"});
}

TEST_F(CoderNewTest, InputIsHookedExactlyWhileShownAndTheTypedTextStays)
{
    Digits& coder = open<Digits>(Code::createCoderSettings(std::nullopt, "55"));
    // The view keeps the unloaded coder, so this reference stays usable through all the steps
    // below.
    platform::DisplayObject& key5 = part(coder, "btn5");
    press(coder, "5");
    EXPECT_TRUE(key5.hasEventListener(platform::MouseEvent::CLICK));
    view->unloadScreen();
    EXPECT_FALSE(key5.hasEventListener(platform::MouseEvent::CLICK));
    view->loadScreen(&Digits::staticClass());
    ASSERT_EQ(view->shownScreen(), &coder);
    EXPECT_EQ(shown(coder), "5");
    heard->take();
    // Completes "55" with the 5 typed before unloading, so the kept text takes part in judging and
    // is not just displayed.
    press(coder, "5");
    EXPECT_EQ(heard->take().back(), "helper_done 0");

    // Destroyed, it lets go for good: showing it again hooks nothing.
    coder.dispatchEvent(
        com::quorvane::display::events::EngineEvent(com::quorvane::display::events::EngineEvent::DESTROY));
    EXPECT_FALSE(key5.hasEventListener(platform::MouseEvent::CLICK));
    // The view still holds the coder after the destroy event, so it can be loaded again, but its
    // keys stay unhooked.
    view->unloadScreen();
    view->loadScreen(&Digits::staticClass());
    EXPECT_FALSE(key5.hasEventListener(platform::MouseEvent::CLICK));
}

TEST_F(CoderNewTest, AMultiFrameKeyShowsItsSecondFrameWhilePressed)
{
    ClipKeys& coder = open<ClipKeys>(Code::createCoderSettings(Code::Mapping{"x", "y"}, "yx"));
    auto& key1 = static_cast<platform::MovieClip&>(part(coder, "btn1"));
    platform::Rectangle r = key1.getBounds(nullptr);
    // Press and release are sent separately, because a tap would be over before the pressed frame
    // could be read.
    platform.pointerDown(r.x + 20, r.y + 20);
    EXPECT_EQ(key1.currentFrame(), 2);
    platform.pointerUp(r.x + 20, r.y + 20);
    EXPECT_EQ(key1.currentFrame(), 1);
    // The release above typed "y" through btn1; this key adds "x" and completes "yx".
    tap(coder, "btn0");
    EXPECT_EQ(coder.typed(), "yx");
    EXPECT_EQ(heard->take().back(), "helper_done 0");
}

TEST_F(CoderNewTest, TypedInputJudgesTheFieldOnEnter)
{
    Typed& coder = open<Typed>(Code::createCoderSettings(Code::TypedInput{}, "OPEN"));
    auto& input = static_cast<platform::TextField&>(part(coder, "txt"));
    // The field has the focus as soon as the screen opens, so text sent to the stage reaches it.
    EXPECT_EQ(platform.stage().focus(), &input);
    int resent = 0;
    // Counts text events whose target is the coder itself; those aimed at the field are left out.
    coder.addEventListener(platform::TextEvent::TEXT_INPUT, &heard.get(),
                           [&](platform::Event& e) { resent += e.target() == &coder ? 1 : 0; });
    input.setType(platform::TextFieldType::Input);
    platform.stage().textInput("OPEN");
    // The right text alone is not judged.
    EXPECT_EQ(heard->take(), Lines{});
    // Enter triggers the judging, and its carriage return does not become part of the text.
    input.typeText("\r");
    EXPECT_EQ(input.text(), "OPEN");
    EXPECT_EQ(resent, 1);
    EXPECT_EQ(heard->take(), Lines{"helper_done 0"});
}

TEST_F(CoderNewTest, TypedInputWithoutADisplayCannotOpen)
{
    next().settings = Code::createCoderSettings(Code::TypedInput{}, "4,2");
    // The graphic has txt0 and txt1 but no txt, and opening the screen fails on that.
    EXPECT_EQ(thrown([&] { show<TypedFields>(); }), "There is no textbox");
}

TEST_F(CoderNewTest, MisuseIsToldAtTheFirstOpening)
{
    EXPECT_EQ(thrown([&] { show<Registered>(); }),
              "No code settings were created, please use 'CoderNew.createFor' from the Main class.");
    // The failed screen is removed so that the next opening starts with a new one.
    view->removeScreen(&Registered::staticClass());
    // Registering another class moves the lookup from "no settings at all" to "none for this
    // screen", a different message that names the class.
    Code::createFor(Digits::staticClass());
    EXPECT_EQ(thrown([&] { show<Registered>(); }),
              "No code settings were created for this screen, please use 'CoderNew.createFor(Registered);' from "
              "the Main class.");
    view->removeScreen(&Registered::staticClass());
    Code::createFor(Registered::staticClass(), 3);
    Registered& registered = show<Registered>();
    // The code is drawn at random, so it is compared with the registry and not with a fixed text.
    EXPECT_EQ(registered.solution(), Code::getCode(Registered::staticClass()));

    // Eleven entries need btn0 to btn10, but the graphic stops at btn9.
    next().settings = Code::createCoderSettings(Code::Mapping(11, "1"), "1");
    EXPECT_TRUE(thrown([&] { show<Digits>(); }).starts_with("There is no clip with instance name 'btn10'"));
}

TEST_F(CoderNewTest, InThePopupLayerItKeepsItsTextAndHooksAgainOnReopening)
{
    static const platform::Class& frame = enginetest::graphicClass("CoderFrame_GD", {"closebtn"}, 0);
    next().settings = Code::createCoderSettings(std::nullopt, "567");
    auto layer = platform::make<PopupScreen>();
    platform.stage().addChild(*layer);
    layer->create(&frame, &Digits::staticClass(), 1280, 720);
    auto& coder = dynamic_cast<Digits&>(*PopupScreen::popup());
    // This coder was opened by the popup layer and not by show, so the event log is attached by
    // hand.
    heard->watch(coder);
    EXPECT_TRUE(coder.isPopup());
    press(coder, "56");
    layer->beforeClose();
    EXPECT_FALSE(part(coder, "btn7").hasEventListener(platform::MouseEvent::CLICK));

    // Opening the same class again brings back the same coder, with its text.
    layer->create(&frame, &Digits::staticClass(), 1280, 720);
    ASSERT_EQ(PopupScreen::popup(), &coder);
    EXPECT_EQ(shown(coder), "56");
    heard->take();
    press(coder, "7");
    // Exactly one change and one done: keys hooked a second time on reopening would send more.
    EXPECT_EQ(heard->take(), (Lines{"helper_change", "helper_done 0"}));
    layer->beforeClose();
}

TEST_F(CoderNewTest, ARestoredGraphicWithoutKeysLeavesTheCoderUnhookedForGood)
{
    next().settings = Code::createCoderSettings(Code::Mapping{"1"}, "1");
    // The graphic has no btn0. Construction still succeeds, and the missing key is noticed at the
    // screen load event.
    auto coder = platform::make<Typed>();
    // Captures the pointer by reference, so the same lambda later loads the second coder.
    const auto load = [&] {
        coder->dispatchEvent(
            com::quorvane::display::events::ScreenEvent(com::quorvane::display::events::ScreenEvent::SCREEN_LOAD));
    };
    EXPECT_TRUE(thrown(load).starts_with("There is no clip with instance name 'btn0'"));
    coder = platform::make<Typed>();
    // Once a saved state has been loaded, even an empty one, the missing key is no longer an
    // error.
    coder->loadSavedState(platform::Record{});
    // This text is what thrown gives back when the call ends without an exception.
    EXPECT_EQ(thrown(load), "(nothing thrown)");
}
