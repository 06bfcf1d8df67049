/*
 * Sends key presses and typed text through a stage and checks which object hears them and what an
 * input field keeps, then checks how text fields measure, wrap and format their text. Keyboard
 * input goes to the focused object and bubbles to the stage; without a focus the stage hears the
 * keys and typed text is dropped. The measuring tests install a layout engine with fixed character
 * sizes, so their expected numbers do not depend on a font. That engine is shared by the whole
 * process and has to be put back after each use.
 */
#include "Support.h"

#include "platform/display/FocusEvent.h"
#include "platform/display/Keyboard.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/TextEvent.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::test;

namespace {

// Width and height are set explicitly so that an empty field still has an area to tap.
Ref<TextField> inputField(std::string name)
{
    auto f = named<TextField>(std::move(name));
    f->setType(TextFieldType::Input);
    f->setWidth(200);
    f->setHeight(40);
    return f;
}

/// Measures every character as 10 wide and every line as 20 high, whatever the format.
struct FixedLayout final : TextLayoutEngine {
    // Wrapping is left to the fallback engine, which takes a character as 0.6 of the font size: 10
    // / 0.6 as the size gives 10 per character. Only the heights are overwritten afterwards, both
    // per line and in total, and the two must agree.
    TextLayout layout(std::string_view text, const TextFormat& format, double wrapWidth) const override
    {
        TextFormat wide = format;
        wide.size = 10 / 0.6;
        TextLayout l = FallbackTextLayout().layout(text, wide, wrapWidth);
        for (auto& line : l.lines)
            line.height = 20;
        l.height = 20.0 * double(l.lines.size());
        return l;
    }
};

// Ties the engine to a scope, so a failed ASSERT that leaves the test early still restores the
// default. Installing null brings the default engine back. Two of these must not be nested, since
// the inner one would end both.
struct WithFixedLayout {
    WithFixedLayout() { TextLayoutEngine::install(std::make_shared<FixedLayout>()); }
    ~WithFixedLayout() { TextLayoutEngine::install(nullptr); }
};

} // namespace

TEST(Keys, PressesGoToTheFocusAndBubbleToTheStageByPriority)
{
    StageRig rig;
    auto log = make<EventLog>();
    std::vector<std::string> heard;
    // Captures the list by reference and the name by value, because the returned listener outlives
    // this call and its parameter.
    auto keys = [&](std::string who) {
        return [&heard, who](Event& e) {
            auto& k = dynamic_cast<KeyboardEvent&>(e);
            heard.push_back(who + ":" + e.type() + ":" + std::to_string(k.keyCode()) + "/" +
                            std::to_string(k.charCode()));
        };
    };
    // The number after the callback is a tag that tells listeners of one owner apart and is used
    // to remove them; a second number, as on the panel below, is the priority.
    rig.stage->addEventListener(KeyboardEvent::KEY_DOWN, log.operator->(), keys("game"), 1);
    // A panel listening at a higher priority takes the key first and keeps it from the game.
    rig.stage->addEventListener(
        KeyboardEvent::KEY_DOWN, log.operator->(),
        [&](Event& e) {
            heard.push_back("panel");
            // Both listeners sit on the stage itself, so merely stopping the bubbling would not
            // keep the game from hearing the key.
            if (dynamic_cast<KeyboardEvent&>(e).keyCode() == Keyboard::BACK)
                e.stopImmediatePropagation();
        },
        2, 1);

    rig.stage->keyDown(65, 'a');
    // A repeat produces no event at all: not even the panel, which records whatever it hears, gets
    // a second entry.
    rig.stage->keyDown(65, 'a', true); // auto-repeat
    rig.stage->keyDown(Keyboard::BACK, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"panel", "game:keyDown:65/97", "panel"}));

    heard.clear();
    auto field = inputField("field");
    rig.stage->addChild(field);
    field->addEventListener(KeyboardEvent::KEY_UP, log.operator->(), keys("field"), 3);
    rig.stage->addEventListener(KeyboardEvent::KEY_UP, log.operator->(), keys("stage"), 4);
    // With a focus the field hears the key first and the stage after it, through bubbling.
    rig.stage->setFocus(field.operator->());
    rig.stage->keyUp(66, 'b');
    EXPECT_EQ(heard, (std::vector<std::string>{"field:keyUp:66/98", "stage:keyUp:66/98"}));
}

TEST(Keys, TypingGoesIntoTheFocusedInputField)
{
    StageRig rig;
    auto field = inputField("field");
    field->setY(100);
    auto shown = named<TextField>("shown");
    shown->setY(300);
    rig.stage->addChild(field);
    rig.stage->addChild(shown);
    auto log = make<EventLog>();
    log->listen(*field, {TextEvent::TEXT_INPUT, Event::CHANGE, FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT});

    // Neither changes the field nor reaches the log, as the first logged line is the focusIn from
    // the tap.
    rig.stage->textInput("x"); // no focus yet
    rig.tap(*field);
    EXPECT_EQ(rig.stage->focus(), field.operator->());
    // One event for each call, however many characters it brings. The é takes two bytes in UTF-8,
    // yet length() counts the whole text as 3.
    rig.stage->textInput("hé");
    rig.stage->textInput("!");
    EXPECT_EQ(field->text(), "hé!");
    EXPECT_EQ(field->length(), 3u);
    EXPECT_EQ(log->take(),
              (Lines{"field:focusIn", "field:textInput", "field:change", "field:textInput", "field:change"}));

    rig.stage->keyDown(Keyboard::BACKSPACE, 8);
    // Moves the caret between h and é, so the next backspace takes the h and leaves the é whole.
    // Moving alone fires no change, which is why two presses of backspace give two events.
    rig.stage->keyDown(Keyboard::LEFT, 0);
    rig.stage->keyDown(Keyboard::BACKSPACE, 8);
    EXPECT_EQ(field->text(), "é");
    EXPECT_EQ(log->take(), (Lines{"field:change", "field:change"}));

    // A listener may refuse the text.
    field->addEventListener(
        TextEvent::TEXT_INPUT, log.operator->(), [](Event& e) { e.preventDefault(); }, 99);
    // TEXT_INPUT is sent before the text goes in, which is what lets a listener refuse it.
    rig.stage->textInput("z");
    EXPECT_EQ(field->text(), "é");
    // Found again by type, owner and tag; the lambda itself could not be compared.
    field->removeEventListener(TextEvent::TEXT_INPUT, log.operator->(), 99);
    log->take();

    shown->setText("fixed");
    rig.tap(*shown); // a tap elsewhere takes the focus away
    EXPECT_EQ(rig.stage->focus(), nullptr);
    EXPECT_EQ(log->take(), (Lines{"field:focusOut"}));
    // A field that is not of the input type can hold the focus but takes no typed text.
    rig.stage->setFocus(shown.operator->());
    rig.stage->textInput("y");
    EXPECT_EQ(shown->text(), "fixed");

    rig.stage->setFocus(field.operator->());
    // Leaving the stage ends the focus, so later keys are not sent to a field that is no longer
    // shown.
    rig.stage->removeChild(field);
    EXPECT_EQ(rig.stage->focus(), nullptr);
}

TEST(Keys, InputLimits)
{
    struct Case {
        const char* restrict;
        std::size_t maxChars;
        bool multiline;
        const char* typed;
        const char* kept;
    };
    // An empty restriction admits any character and a maximum of 0 sets no limit. A leading ^
    // turns the set round, and an escaped dash is a plain character and no range: "a-bz" loses
    // only its b. The limit counts characters, not bytes, so "élan" cut to 2 keeps "él". A line
    // break is dropped unless the field is multiline.
    for (auto c : std::initializer_list<Case>{{"", 0, false, "ab\ncd", "abcd"},
                                              {"", 0, true, "ab\ncd", "ab\ncd"},
                                              {"0-9", 0, false, "a1b22", "122"},
                                              {"A-Z0-9", 3, false, "AB1C", "AB1"},
                                              {"^aeiou", 0, false, "keypad", "kypd"},
                                              {"a\\-z", 0, false, "a-bz", "a-z"},
                                              {"", 2, false, "élan", "él"}}) {
        auto field = inputField("field");
        field->setRestrict(c.restrict);
        field->setMaxChars(c.maxChars);
        field->setMultiline(c.multiline);
        // Goes straight to the field, with no stage or focus, so just the filters are tested.
        field->typeText(c.typed);
        EXPECT_EQ(field->text(), c.kept) << "restrict " << c.restrict << " max " << c.maxChars;
    }
}

TEST(Text, AutoSizedFieldsTakeTheirSizeAtOnce)
{
    WithFixedLayout fixed;
    struct Case {
        TextFieldAutoSize autoSize;
        double x;
    };
    // A 100-wide box at x = 50 around a text 40 wide (44 with the gutter).
    for (auto [autoSize, x] : std::initializer_list<Case>{{TextFieldAutoSize::Left, 50},
                                                          {TextFieldAutoSize::Center, 78},
                                                          {TextFieldAutoSize::Right, 106},
                                                          {TextFieldAutoSize::None, 50}}) {
        auto field = named<TextField>("f");
        field->setX(50);
        field->setAutoSize(autoSize);
        // The sizes are read straight after this, with no frame or relayout between. Centre keeps
        // the middle of the box, 50 + (100 - 44) / 2 = 78; Right keeps its right edge, 50 + 100 -
        // 44 = 106. The height is one line of 20 plus 4 of gutter.
        field->setText("abcd");
        bool sized = autoSize != TextFieldAutoSize::None;
        EXPECT_DOUBLE_EQ(field->x(), x) << int(autoSize);
        EXPECT_DOUBLE_EQ(field->width(), sized ? 44 : 100) << int(autoSize);
        EXPECT_DOUBLE_EQ(field->height(), sized ? 24 : 100) << int(autoSize);
        EXPECT_EQ(field->textWidth(), 40);
    }
}

TEST(Text, WrappingAndAlignmentPlaceTheLines)
{
    WithFixedLayout fixed;
    auto field = named<TextField>("f");
    field->setWidth(94); // room for nine characters
    field->setWordWrap(true);
    // With word wrap on, auto-size leaves the width alone and fits the height: three lines of 20
    // plus 4 give 64.
    field->setAutoSize(TextFieldAutoSize::Left);
    field->setDefaultTextFormat({.align = TextAlign::Center});
    // The gutters leave 90 units. "one two" takes 70, and "three four" would need 100, so it is
    // split.
    field->setText("one two three four");
    ASSERT_EQ(field->numLines(), 3);
    EXPECT_EQ(field->getLineText(0), "one two");
    EXPECT_EQ(field->getLineText(1), "three");
    EXPECT_EQ(field->getLineText(2), "four");
    EXPECT_DOUBLE_EQ(field->width(), 94);
    EXPECT_DOUBLE_EQ(field->height(), 64);
    const TextLine& second = field->layout().lines[1];
    EXPECT_DOUBLE_EQ(second.x, 2 + (90 - 50) / 2.0);
    // The first line starts at the gutter of 2 and is 20 high.
    EXPECT_DOUBLE_EQ(second.y, 22);

    field->setText("a\nb");
    EXPECT_EQ(field->numLines(), 2);
}

TEST(Text, NewTextTakesTheDefaultFormat)
{
    auto field = named<TextField>("f");
    field->setDefaultTextFormat({.font = "Vollkorn", .size = 20.0, .color = 0x112233u});
    field->setText("first");
    EXPECT_EQ(field->textFormat().font, "Vollkorn");
    EXPECT_EQ(field->textFormat().size, 20.0);
    // Only the attributes given here change; the size set through the default format stays at 20.
    field->setTextFormat({.color = 0xFF0000u, .bold = true});
    EXPECT_EQ(field->textColor(), 0xFF0000u);
    EXPECT_EQ(field->textFormat().size, 20.0);
    EXPECT_EQ(field->textFormat().bold, true);
    // New text starts from the default format again, dropping the red and the bold applied to the
    // old text.
    field->setText("second");
    EXPECT_EQ(field->textColor(), 0x112233u);
    EXPECT_EQ(field->textFormat().bold, false);
}

TEST(Text, MeasuresWithTheInstalledEngine)
{
    auto field = named<TextField>("f");
    field->setAutoSize(TextFieldAutoSize::Left);
    field->setText("abc");
    double crude = field->textWidth();
    {
        WithFixedLayout fixed;
        // Measures the unchanged text again, now with the fixed engine: three characters of 10.
        field->relayout();
        EXPECT_EQ(field->textWidth(), 30);
        // Makes sure the two engines disagree; otherwise the comparison after the scope would
        // prove nothing.
        EXPECT_NE(crude, 30);
    }
    field->relayout();
    EXPECT_EQ(field->textWidth(), crude);
}
