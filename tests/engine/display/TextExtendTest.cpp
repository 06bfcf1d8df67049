/*
 * Tests a facade that forwards text and display calls to a text field it is given, or to no field
 * at all. A table of text properties drives two tests, one over a real field and one over null, so
 * both cases go through the same writes. The two groups of calls differ over null: text properties
 * ignore writes and read as empty, while display properties and operations throw. The field stays
 * in its own parent throughout, because the facade does not adopt it.
 */
#include "engine/display/TextExtend.h"

#include "platform/display/Sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using com::quorvane::display::TextExtend;

namespace {

// One text property with its write and three checks: onField looks at the wrapped field directly,
// readBack asks the facade after a write that had a field behind it, and readEmpty tells what the
// facade gives when it wraps nothing. The name is printed when a check fails.
struct Property {
    const char* what;
    std::function<void(TextExtend&)> write;
    std::function<bool(const platform::TextField&)> onField;
    std::function<bool(const TextExtend&)> readBack;
    std::function<bool(const TextExtend&)> readEmpty;
};

// The empty value depends on the property: text, autoSize and defaultTextFormat read as no value,
// numbers and colours as 0, flags as false. The mouseEnabled row writes false, so its readBack and
// readEmpty test for the same result. A new property added here is covered by both table tests.
const Property PROPERTIES[] = {
    {"text", [](TextExtend& t) { t.setText("Ahoy"); }, [](auto& f) { return f.text() == "Ahoy"; },
     [](auto& t) { return t.text() == "Ahoy"; }, [](auto& t) { return !t.text(); }},
    {"wordWrap", [](TextExtend& t) { t.setWordWrap(true); }, [](auto& f) { return f.wordWrap(); },
     [](auto& t) { return t.wordWrap(); }, [](auto& t) { return !t.wordWrap(); }},
    {"multiline", [](TextExtend& t) { t.setMultiline(true); }, [](auto& f) { return f.multiline(); },
     [](auto& t) { return t.multiline(); }, [](auto& t) { return !t.multiline(); }},
    {"maxChars", [](TextExtend& t) { t.setMaxChars(7); }, [](auto& f) { return f.maxChars() == 7; },
     [](auto& t) { return t.maxChars() == 7; }, [](auto& t) { return t.maxChars() == 0; }},
    {"autoSize", [](TextExtend& t) { t.setAutoSize("center"); },
     [](auto& f) { return f.autoSize() == platform::TextFieldAutoSize::Center; },
     [](auto& t) { return t.autoSize() == "center"; }, [](auto& t) { return !t.autoSize(); }},
    {"embedFonts", [](TextExtend& t) { t.setEmbedFonts(true); }, [](auto& f) { return f.embedFonts(); },
     [](auto& t) { return t.embedFonts(); }, [](auto& t) { return !t.embedFonts(); }},
    {"defaultTextFormat", [](TextExtend& t) { t.setDefaultTextFormat({.size = 31}); },
     [](auto& f) { return f.defaultTextFormat().size == 31; },
     [](auto& t) { return t.defaultTextFormat()->size == 31; }, [](auto& t) { return !t.defaultTextFormat(); }},
    {"textColor", [](TextExtend& t) { t.setTextColor(0xAB1234); }, [](auto& f) { return f.textColor() == 0xAB1234; },
     [](auto& t) { return t.textColor() == 0xAB1234; }, [](auto& t) { return t.textColor() == 0; }},
    {"backgroundColor", [](TextExtend& t) { t.setBackgroundColor(0x123456); },
     [](auto& f) { return f.backgroundColor() == 0x123456; }, [](auto& t) { return t.backgroundColor() == 0x123456; },
     [](auto& t) { return t.backgroundColor() == 0; }},
    {"background", [](TextExtend& t) { t.setBackground(true); }, [](auto& f) { return f.background(); },
     [](auto& t) { return t.background(); }, [](auto& t) { return !t.background(); }},
    {"mouseEnabled", [](TextExtend& t) { t.setMouseEnabled(false); }, [](auto& f) { return !f.mouseEnabled(); },
     [](auto& t) { return !t.mouseEnabled(); }, [](auto& t) { return !t.mouseEnabled(); }},
};

} // namespace

TEST(TextExtendTest, TextPropertiesGoThroughToTheField)
{
    for (const auto& p : PROPERTIES) {
        // A fresh field and facade for each row keep the write of one property from affecting the
        // checks of the next.
        auto field = platform::make<platform::TextField>();
        auto facade = platform::make<TextExtend>(&field.get());
        p.write(*facade);
        EXPECT_TRUE(p.onField(*field)) << p.what;
        EXPECT_TRUE(p.readBack(*facade)) << p.what;
    }
}

TEST(TextExtendTest, OverNothingIgnoresWritesAndReadsEmpty)
{
    auto facade = platform::make<TextExtend>(nullptr);
    EXPECT_FALSE(facade->isAvailable());
    EXPECT_FALSE(facade->isLayoutText());
    EXPECT_EQ(facade->txt(), nullptr);
    EXPECT_EQ(facade->type(), nullptr);
    for (const auto& p : PROPERTIES) {
        EXPECT_NO_THROW(p.write(*facade)) << p.what;
        // The empty read comes after the write, so it also shows that the facade does not remember
        // a value it could not pass on.
        EXPECT_TRUE(p.readEmpty(*facade)) << p.what;
    }
    facade->setDirection("rtl");
    // Direction has a marker string in place of an empty value, and it is the same with no field
    // as with a classic one.
    EXPECT_EQ(facade->direction(), "NOT_LAYOUT_TEXT");
}

TEST(TextExtendTest, OverNothingTheDisplayPropertiesAndOperationsNeedAField)
{
    auto facade = platform::make<TextExtend>(nullptr);
    // Each call is wrapped by itself so that the exception from one does not keep the others from
    // running. The lambdas capture the facade by reference and must not outlive this test.
    const std::function<void()> needsField[] = {
        [&] { (void)facade->name(); },      [&] { facade->setX(3); },
        [&] { (void)facade->width(); },     [&] { (void)facade->parent(); },
        [&] { facade->setVisible(false); }, [&] { (void)facade->getTextFormat(); },
        [&] { facade->setTextFormat({}); }, [&] { facade->setSelection(0, 1); },
    };
    for (const auto& call : needsField)
        EXPECT_THROW(call(), std::logic_error);
}

TEST(TextExtendTest, DisplayPropertiesAreTheFieldsOwn)
{
    auto holder = platform::make<platform::Sprite>();
    auto field = platform::make<platform::TextField>();
    field->setName("caption");
    holder->addChild(*field);
    auto facade = platform::make<TextExtend>(&field.get());

    facade->setX(12);
    facade->setY(-4);
    facade->setWidth(80);
    facade->setAlpha(0.25);
    facade->setVisible(false);
    facade->setName("title");
    EXPECT_EQ(field->x(), 12);
    EXPECT_EQ(field->y(), -4);
    EXPECT_EQ(field->boxWidth(), 80);
    EXPECT_EQ(field->alpha(), 0.25);
    EXPECT_FALSE(field->visible());
    EXPECT_EQ(field->name(), "title");
    EXPECT_EQ(facade->parent(), &holder.get());
    // The width set above is checked against boxWidth on the field. The width that is read is
    // compared with the field's own answer, not with 80, so the test does not assume that the two
    // are equal.
    EXPECT_EQ(facade->width(), field->width());
    EXPECT_EQ(facade->x(), 12);

    // The facade itself never moves and the field stays in its graphic.
    const platform::Sprite& own = *facade;
    // Reading through a Sprite reference reaches the facade's own place on the display list, which
    // is still 0, whereas facade->x() above answers with the field's 12.
    EXPECT_EQ(own.x(), 0);
    EXPECT_TRUE(own.visible());
    EXPECT_EQ(field->parent(), &holder.get());
    EXPECT_EQ(facade->numChildren(), 0u);
    EXPECT_TRUE(facade->isAvailable());
    EXPECT_EQ(facade->txt(), &field.get());
    EXPECT_EQ(facade->type(), &platform::TextField::staticClass());
}

TEST(TextExtendTest, AClassicFieldHasNoDirection)
{
    auto field = platform::make<platform::TextField>();
    auto facade = platform::make<TextExtend>(&field.get());
    facade->setText("left to right");
    // The write is dropped without an error, and the text set before it is left as it was.
    facade->setDirection("rtl");
    EXPECT_EQ(facade->direction(), "NOT_LAYOUT_TEXT");
    EXPECT_EQ(field->text(), "left to right");
    EXPECT_FALSE(facade->isLayoutText());
}

TEST(TextExtendTest, FormatsAndSelectionReachTheField)
{
    auto field = platform::make<platform::TextField>();
    auto facade = platform::make<TextExtend>(&field.get());
    facade->setText("Runes");
    // The format goes to part of the text, yet the read without a range reports its colour and
    // bold, and it equals what the field itself returns.
    facade->setTextFormat({.color = 0x00FF00, .bold = true}, 1, 3);
    platform::TextFormat read = facade->getTextFormat();
    EXPECT_EQ(read.color, 0x00FF00u);
    EXPECT_EQ(read.bold, true);
    EXPECT_EQ(read, field->textFormat());

    facade->setSelection(1, 4);
    EXPECT_EQ(field->selectionBeginIndex(), 1u);
    EXPECT_EQ(field->selectionEndIndex(), 4u);
}

TEST(TextExtendTest, RefusesWhatIsNotATextFieldAndUnknownAutoSizes)
{
    auto sprite = platform::make<platform::Sprite>();
    // The wrong type is refused at construction, unlike null, which is accepted and gives an empty
    // facade.
    EXPECT_THROW(platform::make<TextExtend>(&sprite.get()), std::logic_error);

    auto field = platform::make<platform::TextField>();
    auto facade = platform::make<TextExtend>(&field.get());
    // An unknown mode throws and does not fall back to a default. The facade stays usable, as the
    // four valid names that follow are set and read back on it.
    EXPECT_THROW(facade->setAutoSize("middle"), std::invalid_argument);
    for (const char* mode : {"none", "left", "center", "right"}) {
        facade->setAutoSize(mode);
        EXPECT_EQ(facade->autoSize(), mode);
    }
}
