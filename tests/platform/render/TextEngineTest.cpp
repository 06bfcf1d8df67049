/*
 * Checks the text engine from font lookup through line layout to drawn pixels. Layout works in
 * unscaled units and yields lines that refer to ranges of the source string; drawing takes that
 * layout with a scale and returns a picture. Expectations are relations between measurements, such
 * as double size giving about double width, so few of them depend on exact glyph shapes. Tests
 * that use a TextField install the shared engine first and remove it afterwards, since the field
 * finds its engine through that static setting.
 */
#include "platform/render/TextEngine.h"

#include "platform/display/Stage.h"

#include "Fonts.h"
#include "Pixels.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;
using namespace platform::test;

namespace {

TextFormat format(double size, std::string font = "Vollkorn", uint32_t color = 0x000000)
{
    TextFormat f;
    f.font = std::move(font);
    f.size = size;
    f.color = color;
    return f;
}

// A line stores only where it begins and how long it is, so this must be given the same string
// that was laid out.
std::string lineText(std::string_view text, const TextLine& l) { return std::string(text.substr(l.begin, l.length)); }

TEST(FontFaces, FindsTheFileForAFamilyAndStyle)
{
    struct Case {
        const char* family;
        bool bold, italic;
        const char* file;
    };
    // The rows cover an exact match, a name in lower case whose missing regular style falls back
    // to bold, a style written into the family name, and a name with a space that its file lacks.
    const Case cases[] = {
        {"Quicksand", true, false, "Quicksand-Bold"},
        {"quicksand", false, false, "Quicksand-Bold"}, // the only face the game ships
        {"Quicksand Bold", false, false, "Quicksand-Bold"},
        {"Vollkorn", false, true, "Vollkorn-Italic"},
        {"Vollkorn", true, false, "Vollkorn-Bold"},
        {"JetBrains Mono", false, false, "JetBrainsMono-Regular"},
    };
    const FontFaces& faces = textEngine()->faces();
    for (const Case& c : cases) {
        const FontFaces::Face* f = faces.find(c.family, c.bold, c.italic);
        ASSERT_TRUE(f) << c.family;
        // The stem drops the folder and the extension, leaving the bare file name to compare.
        EXPECT_EQ(f->path.stem(), c.file) << c.family << " bold " << c.bold << " italic " << c.italic;
    }
    EXPECT_EQ(faces.find("No Such Family", false, false), faces.defaultFace());
    // Needed beside the comparison above, which would also hold if both pointers were null.
    ASSERT_TRUE(faces.defaultFace());
    EXPECT_FALSE(faces.defaultFace()->bold);
}

TEST(TextLayout, WrapsBetweenWordsWithinTheWidth)
{
    std::string text = "The quick brown fox jumps over the lazy dog near the quay";
    // The last argument is the width to wrap at; other calls pass 0 to lay text out without
    // wrapping.
    TextLayout l = textEngine()->layout(text, format(20), 150);
    ASSERT_GT(l.lines.size(), 2u);
    std::string joined;
    for (const TextLine& line : l.lines) {
        EXPECT_LE(line.width, 150) << lineText(text, line);
        std::string s = lineText(text, line);
        EXPECT_NE(s.front(), ' ');
        EXPECT_NE(s.back(), ' ');
        joined += (joined.empty() ? "" : " ") + s;
    }
    // Joining the lines with single spaces restores the text, so no word is lost or repeated and
    // the space at a break belongs to neither line.
    EXPECT_EQ(joined, text);
    // Greedy: the next line's first word would not have fitted on the line before.
    for (std::size_t i = 0; i + 1 < l.lines.size(); ++i) {
        // Appends the next line's first word to this line. When the next line is a single word,
        // find returns npos and substr takes it whole.
        std::string longer = lineText(text, l.lines[i]) + " " +
                             lineText(text, l.lines[i + 1]).substr(0, lineText(text, l.lines[i + 1]).find(' '));
        EXPECT_GT(textEngine()->layout(longer, format(20), 0).width, 150) << longer;
    }
}

TEST(TextLayout, BreaksAtLineEndsAndLetsALongWordStandAlone)
{
    std::string text = "one\ntwo\r\nthree\rfour\n";
    TextLayout l = textEngine()->layout(text, format(16), 0);
    // The carriage return and newline pair counts as one break, and the final newline opens an
    // empty fifth line: one, two, three, four and nothing.
    ASSERT_EQ(l.lines.size(), 5u);
    EXPECT_EQ(lineText(text, l.lines[1]), "two");
    EXPECT_EQ(lineText(text, l.lines[2]), "three");
    EXPECT_EQ(l.lines[4].length, 0u);

    std::string longWord = "Lighthousekeeping is work";
    TextLayout w = textEngine()->layout(longWord, format(16), 40);
    ASSERT_GE(w.lines.size(), 2u);
    EXPECT_EQ(lineText(longWord, w.lines[0]), "Lighthousekeeping");
    // A word wider than the limit is kept whole and overflows, so a line's width can exceed the
    // wrap width.
    EXPECT_GT(w.lines[0].width, 40);
}

TEST(TextLayout, MeasuresHeightLeadingSpacingAndSize)
{
    TextFormat f = format(20);
    TextLayout one = textEngine()->layout("Quay", f, 0);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_GT(one.lines[0].height, 20);
    EXPECT_LT(one.lines[0].height, 40);
    EXPECT_GT(one.lines[0].ascent, 10);
    EXPECT_LT(one.lines[0].ascent, one.lines[0].height);

    f.leading = 7;
    TextLayout three = textEngine()->layout("a\nb\nc", f, 0);
    // Leading goes between lines only: three lines have two gaps, so it adds 14, not 21.
    EXPECT_DOUBLE_EQ(three.height, 3 * one.lines[0].height + 2 * 7);

    f.leading = 0;
    f.letterSpacing = 3;
    // Spacing is counted for each of the four letters, the last included, which adds 12 to the
    // width.
    EXPECT_NEAR(textEngine()->layout("Quay", f, 0).width, one.width + 4 * 3, 1.5);

    EXPECT_NEAR(textEngine()->layout("Quay", format(40), 0).width, 2 * one.width, 0.03 * 2 * one.width);
    // Empty text has no lines at all, unlike the empty line that follows a final newline.
    EXPECT_TRUE(textEngine()->layout("", f, 0).lines.empty());
}

TEST(TextDrawing, InkHasTheColourAndStaysInTheMeasuredBox)
{
    for (double scale : {1.0, 1.5, 1.875}) {
        std::string text = "Harbour lights, 42";
        TextFormat f = format(24, "Quicksand", 0x2050A0);
        f.bold = true;
        TextLayout l = textEngine()->layout(text, f, 0);
        // Moving the line by 2 in a picture 4 larger leaves a margin on each side, where ink
        // outside the measured box would show up instead of being cut off.
        l.lines[0].x = 2;
        l.lines[0].y = 2;
        Ref<BitmapData> p = textEngine()->draw(text, f, l, l.width + 4, l.height + 4, scale);

        Rectangle ink = inkBounds(p);
        Rectangle box{2 * scale, 2 * scale, l.width * scale, l.height * scale};
        EXPECT_GE(ink.x, std::floor(box.x)) << scale;
        EXPECT_GE(ink.y, std::floor(box.y)) << scale;
        // Rounding outwards and adding a pixel allows for soft edges at fractional scales such as
        // 1.875.
        EXPECT_LE(ink.right(), std::ceil(box.right()) + 1) << scale;
        EXPECT_LE(ink.bottom(), std::ceil(box.bottom()) + 1) << scale;
        EXPECT_GT(ink.width, 0.9 * box.width) << "the measure is not loose";

        // Only fully opaque pixels are compared, since unmultiplying the colour of a partly
        // covered pixel can round it away from the exact value.
        int solid = countPixels(p, [](uint32_t px) { return px >> 24 == 255; });
        int coloured = countPixels(p, [](uint32_t px) { return px >> 24 == 255 && (px & 0xFFFFFF) == 0x2050A0; });
        EXPECT_GT(solid, 100);
        EXPECT_EQ(coloured, solid);
    }
}

TEST(TextDrawing, DrawnAtItsPixelSizeItStaysSharp)
{
    // A picture scaled up has more soft edge for its ink; text drawn at the size shows less.
    auto softness = [](const BitmapData& p) {
        double soft = countPixels(p, [](uint32_t px) { return (px >> 24) > 0 && (px >> 24) < 255; });
        return soft / countPixels(p, [](uint32_t px) { return (px >> 24) > 0; });
    };
    TextFormat f = format(18);
    TextLayout l = textEngine()->layout("Sharp at any size", f, 0);
    Ref<BitmapData> small = textEngine()->draw("Sharp at any size", f, l, l.width, l.height, 1);
    // The same layout serves both scales, because it is measured in unscaled units.
    Ref<BitmapData> big = textEngine()->draw("Sharp at any size", f, l, l.width, l.height, 3);
    EXPECT_NEAR(inkBounds(big).width, 3 * inkBounds(small).width, 0.05 * 3 * inkBounds(small).width);
    EXPECT_LT(softness(big), 0.7 * softness(small));
}

// Runs the alignment test once per value, with the engine installed around each run so that the
// field can lay out its text.
class FieldAlignment : public testing::TestWithParam<TextAlign> {
protected:
    void SetUp() override { TextLayoutEngine::install(textEngine()); }
    void TearDown() override { TextLayoutEngine::install(nullptr); }
};

TEST_P(FieldAlignment, LinesSitWhereTheAlignmentPutsThem)
{
    auto field = make<TextField>();
    TextFormat f = format(20, "Vollkorn", 0xFFFFFF);
    f.align = GetParam();
    field->setDefaultTextFormat(f);
    field->setWordWrap(true);
    field->setWidth(300);
    field->setHeight(100);
    field->setText("Tide tables\nand ropes");
    for (double scale : {1.0, 1.5}) {
        Raster r = textEngine()->draw(*field, scale);
        // A fractional width is rounded up to whole pixels; here 300 x 1.5 gives 450.
        ASSERT_EQ(r.picture->width(), int(std::ceil(300 * scale)));
        for (int i = 0; i < 2; ++i) {
            const TextLine& line = field->layout().lines[std::size_t(i)];
            // Each line is cut into a strip of its own, because ink bounds of the whole field
            // would mix the two lines, which differ in width.
            auto band = make<BitmapData>(r.picture->width(), int(line.height * scale), true, 0u);
            band->copyPixels(*r.picture, {0, line.y * scale, double(band->width()), double(band->height())}, {});
            Rectangle ink = inkBounds(band);
            // Text keeps a gutter of 2 units from each side of the field, so at scale 1.5 the left
            // edge is expected at 3 and the right at 447.
            double left = 2 * scale, right = (300 - 2) * scale, middle = 150 * scale;
            double tolerance = 2 * scale + 1;
            if (GetParam() == TextAlign::Left)
                EXPECT_NEAR(ink.x, left, tolerance);
            else if (GetParam() == TextAlign::Right)
                EXPECT_NEAR(ink.right(), right, tolerance);
            else
                EXPECT_NEAR(ink.x + ink.width / 2, middle, tolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Aligns, FieldAlignment, testing::Values(TextAlign::Left, TextAlign::Center, TextAlign::Right));

TEST(TextDrawing, FieldBackgroundBorderAndCaret)
{
    // This test does not use the fixture above, so it installs the engine itself and removes it at
    // the end.
    TextLayoutEngine::install(textEngine());
    auto field = make<TextField>();
    field->setDefaultTextFormat(format(16, "JetBrains Mono", 0x000000));
    field->setWidth(120);
    field->setHeight(30);
    field->setBackground(true);
    field->setBackgroundColor(0xFFEECC);
    field->setBorder(true);
    field->setBorderColor(0x0000FF);
    field->setText("");
    // At scale 2 the 120 x 30 field becomes 240 x 60 pixels, so row 30 runs through its middle,
    // clear of the top and bottom borders.
    Raster r = textEngine()->draw(*field, 2);
    EXPECT_EQ(r.picture->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(r.picture->getPixel32(r.picture->width() - 1, 30), 0xFF0000FFu);
    EXPECT_EQ(r.picture->getPixel32(100, 30), 0xFFFFEECCu);
    // The gutter of 2 units puts the caret at x = 4, so this same pixel is read before and after
    // the field gets the focus.
    EXPECT_EQ(r.picture->getPixel32(4, 30), 0xFFFFEECCu) << "no caret without the focus";

    auto stage = make<Stage>();
    stage->addChild(field);
    field->setType(TextFieldType::Input);
    // The field is put on the stage and made an input field before it gets the focus; the next
    // draw then shows a caret even though the text is empty.
    stage->setFocus(field.operator->());
    Raster focused = textEngine()->draw(*field, 2);
    EXPECT_EQ(focused.picture->getPixel32(4, 30), 0xFF000000u) << "the caret after the gutter";
    TextLayoutEngine::install(nullptr);
}

} // namespace
