/*
 * Renders small display trees onto a 100 x 100 canvas and reads pixels back to check how position,
 * alpha, colour, visibility, filters and scale combine. The fixture owns the stage, renderer and
 * canvas, and installs the shared text engine while a test runs. Tests usually build a tree,
 * render it, change something and render again. Besides pixels they check whether a frame was
 * drawn at all and how many rasters were made, which shows what was reused. The last tests draw
 * objects and pictures straight into a BitmapData instead of the canvas.
 */
#include "platform/render/Renderer.h"

#include "Fonts.h"
#include "Pixels.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/render/CairoCanvas.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::test;

namespace {

Ref<Bitmap> square(uint32_t argb, int size = 10)
{
    return make<Bitmap>(RefPtr<BitmapData>(make<BitmapData>(size, size, true, argb)));
}

// Shared setup for the tests. The installed engine is static state, so the destructor removes it
// and the next test starts without one.
struct RendererTest : testing::Test {
    RendererTest() { TextLayoutEngine::install(textEngine()); }
    ~RendererTest() override { TextLayoutEngine::install(nullptr); }

    Ref<Stage> stage = make<Stage>(100, 100);
    Renderer renderer{textEngine()};
    CairoCanvas canvas{100, 100};

    uint32_t at(int x, int y) const { return canvas.picture()->getPixel32(x, y); }
    // Passes true to force drawing, so a test gets a fresh frame even when the stage reports no
    // change. Tests of the change check call the renderer directly.
    void render(double scale = 1) { renderer.render(stage, canvas, scale, true); }
};

// One row of the combination test: the look of the outer sprite, the look of the square inside it
// and the colour that should reach the canvas.
struct TreeCase {
    const char* name;
    double parentAlpha;
    ColorTransform parentColor;
    double childAlpha;
    ColorTransform childColor;
    uint32_t expected; // a white square over black
};

class NestedLooks : public RendererTest, public testing::WithParamInterface<TreeCase> {};

TEST_P(NestedLooks, CombineDownTheTree)
{
    const TreeCase& c = GetParam();
    // The middle sprite keeps its default look, so the parent's look has to pass through a level
    // that adds nothing of its own.
    auto parent = make<Sprite>(), middle = make<Sprite>();
    auto child = square(0xFFFFFFFFu);
    stage->addChild(parent);
    parent->addChild(middle);
    middle->addChild(child);
    parent->setAlpha(c.parentAlpha);
    parent->setColorTransform(c.parentColor);
    child->setAlpha(c.childAlpha);
    child->setColorTransform(c.childColor);
    child->setX(10);
    child->setY(10);
    render();
    EXPECT_TRUE(near(at(15, 15), c.expected)) << std::hex << at(15, 15);
    // The square covers 10 to 19, so (5, 5) shows the bare background, opaque black.
    EXPECT_EQ(at(5, 5), 0xFF000000u);
}

// Worked values: 0.5 x 0.5 leaves a quarter of white, 255 / 4, about 0x40. A red tint at half
// alpha over black gives 0x80 red. In the third row the child is tinted yellow first and the
// parent then multiplies green by 0, leaving red; the opposite order would leave yellow.
INSTANTIATE_TEST_SUITE_P(
    Looks, NestedLooks,
    testing::Values(TreeCase{"alpha_times_alpha", 0.5, {}, 0.5, {}, 0xFF404040u},
                    TreeCase{"tint_under_alpha", 0.5, ColorTransform::tint(0xFF0000), 1, {}, 0xFF800000u},
                    TreeCase{"child_tint_seen_through_parent_colour",
                             1,
                             {1, 0, 1, 1, 0, 0, 0, 0},
                             1,
                             ColorTransform::tint(0xFFFF00),
                             0xFFFF0000u},
                    TreeCase{"hidden_by_alpha", 0, {}, 1, {}, 0xFF000000u}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, InvisibleObjectsHideWhatTheyHold)
{
    auto parent = make<Sprite>();
    parent->addChild(square(0xFFFFFFFFu));
    stage->addChild(parent);
    // Only the parent is hidden; the child's own flag is untouched, so showing the parent again is
    // enough to bring the square back.
    parent->setVisible(false);
    render();
    EXPECT_EQ(at(5, 5), 0xFF000000u);
    parent->setVisible(true);
    render();
    EXPECT_EQ(at(5, 5), 0xFFFFFFFFu);
}

TEST_F(RendererTest, DrawsOnlyWhenTheStageChanged)
{
    auto child = square(0xFFFFFFFFu);
    stage->addChild(child);
    EXPECT_TRUE(renderer.render(stage, canvas, 1));
    // Drawing clears the stage's redraw mark, which is why the next unforced call returns false.
    // Moving the child sets the mark again.
    EXPECT_FALSE(stage->needsRedraw());
    EXPECT_FALSE(renderer.render(stage, canvas, 1));
    child->setX(20);
    EXPECT_TRUE(renderer.render(stage, canvas, 1));
    EXPECT_EQ(at(25, 5), 0xFFFFFFFFu);
    EXPECT_EQ(at(5, 5), 0xFF000000u) << "drawn afresh, not over the old picture";
    EXPECT_TRUE(renderer.render(stage, canvas, 1, true)) << "forced, as when the under-layer changed";
}

TEST_F(RendererTest, UnchangedTextAndShapesCostOnlyACopy)
{
    auto field = make<TextField>();
    field->setDefaultTextFormat(TextFormat{"Vollkorn", 20.0, 0xFFFFFFu});
    field->setText("Quay");
    auto shape = make<Shape>();
    shape->graphics().beginFill(0x00FF00);
    shape->graphics().drawCircle(0, 0, 10);
    stage->addChild(field);
    stage->addChild(shape);
    render(1.5);
    // The counter stands at one raster for the text and one for the circle. Later checks compare
    // against it to tell reuse from redrawing.
    uint64_t made = renderer.flattener().rastersMade();
    EXPECT_EQ(made, 2u);

    field->setX(30);
    shape->setY(60);
    render(1.5);
    EXPECT_EQ(renderer.flattener().rastersMade(), made) << "moving draws nothing again";

    // New text and a new horizontal scale each change the pixels of one object, so both rasters
    // have to be made again: two more.
    field->setText("Quays");
    shape->setScaleX(2);
    render(1.5);
    EXPECT_EQ(renderer.flattener().rastersMade(), made + 2);
    // At scale 1.5 the circle first had a radius of 15 pixels around the corner and covered this
    // pixel.
    EXPECT_EQ(at(5, 5), 0xFF000000u) << "nothing left where the shape was";
}

TEST_F(RendererTest, TheUnderLayerIsDrawnBeneathTheTree)
{
    // The under-layer draws in canvas pixels, so it multiplies its own sizes by the scale it is
    // handed.
    renderer.setUnderLayer([](Canvas& c, double scale) { c.fillRect({0, 0, 50 * scale, 100 * scale}, 0xFF0000FFu); });
    auto veil = make<Shape>();
    veil->graphics().beginFill(0xFFFFFF, 0.5);
    veil->graphics().drawRect(0, 0, 100, 20);
    stage->addChild(veil);
    render();
    // Half-transparent white over blue lifts red and green to about 0x80 and leaves blue full.
    EXPECT_TRUE(near(at(10, 10), 0xFF8080FFu));
    EXPECT_EQ(at(10, 50), 0xFF0000FFu);
    EXPECT_EQ(at(80, 50), 0xFF000000u);
}

TEST_F(RendererTest, AnUnderLayerThatCoversTheCanvasSparesItsClearing)
{
    // The under-layer paints only the left half, so what the right half shows tells whether the
    // canvas was cleared first.
    bool covers = false;
    // The second function tells the renderer whether the layer fills the canvas. It holds the flag
    // by reference, so changing the flag alters the answer without setting the layer again.
    renderer.setUnderLayer(
        [](Canvas& c, double scale) {
            c.fillRect({0, 0, 50 * scale, 100 * scale}, 0xFF0000FFu);
        },
        [&covers](const Canvas&, double) { return covers; });
    // Green is used by neither the layer nor the background, so finding it later proves that the
    // old pixels were left in place.
    canvas.fillRect({0, 0, 100, 100}, 0xFF00FF00u);
    render();
    EXPECT_EQ(at(80, 50), 0xFF000000u) << "cleared while it does not cover";
    canvas.fillRect({0, 0, 100, 100}, 0xFF00FF00u);
    covers = true;
    render();
    EXPECT_EQ(at(10, 50), 0xFF0000FFu);
    EXPECT_EQ(at(80, 50), 0xFF00FF00u) << "left as it was";
}

TEST_F(RendererTest, ButtonsShowTheirCurrentState)
{
    // The pictures are given in order: red at rest, green under the pointer, blue while pressed.
    // The white fourth one is not expected in any check here.
    auto button = make<SimpleButton>(
        RefPtr<DisplayObject>(square(0xFFFF0000u, 20)), RefPtr<DisplayObject>(square(0xFF00FF00u, 20)),
        RefPtr<DisplayObject>(square(0xFF0000FFu, 20)), RefPtr<DisplayObject>(square(0xFFFFFFFFu, 20)));
    button->setX(40);
    stage->addChild(button);
    render();
    EXPECT_EQ(at(50, 10), 0xFFFF0000u);
    // Pointer coordinates match canvas pixels because the scale is 1; the button covers x 40 to
    // 59.
    stage->pointerMove(50, 10);
    render();
    EXPECT_EQ(at(50, 10), 0xFF00FF00u);
    stage->pointerDown(50, 10);
    render();
    EXPECT_EQ(at(50, 10), 0xFF0000FFu);
}

TEST_F(RendererTest, ScaleSizesTheWholeTree)
{
    auto child = square(0xFFFFFFFFu);
    child->setX(5);
    child->setY(5);
    stage->addChild(child);
    render(2);
    EXPECT_EQ(inkBounds(*canvas.picture(), 0), (Rectangle{0, 0, 100, 100})) << "the background is opaque";
    // The square spans 5 to 15 on the stage and 10 to 30 on the canvas, so pixel 29 is its last
    // and pixel 30 is background.
    EXPECT_EQ(at(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(at(29, 29), 0xFFFFFFFFu);
    EXPECT_EQ(at(30, 30), 0xFF000000u);
}

TEST_F(RendererTest, GlowsAreDrawnOnceForAnUnchangedObject)
{
    auto holder = make<Sprite>();
    holder->addChild(square(0xFFFFFFFFu, 20));
    holder->setX(40);
    holder->setY(40);
    GlowFilter glow;
    glow.color = 0xFFFF00;
    glow.blurX = glow.blurY = 6;
    glow.strength = 3;
    holder->setFilters({glow});
    stage->addChild(holder);
    render();
    EXPECT_EQ(at(50, 50), 0xFFFFFFFFu);
    // The holder's left edge is x = 40, so x = 38 is just outside. Yellow over black shows as high
    // red and green with low blue.
    EXPECT_GT(channel(at(38, 50), 16), 100) << "yellow glow just outside";
    EXPECT_GT(channel(at(38, 50), 8), 100);
    EXPECT_LT(channel(at(38, 50), 0), 60);
    uint64_t made = renderer.flattener().rastersMade();
    holder->setX(10);
    render();
    // The glow is kept with the object's raster, so a move by 30 pixels only copies it to a new
    // place.
    EXPECT_EQ(renderer.flattener().rastersMade(), made);
    EXPECT_GT(channel(at(8, 50), 16), 100);
}

TEST_F(RendererTest, DrawingIntoAPictureIgnoresTheObjectsOwnPlaceAndLook)
{
    auto source = make<Sprite>();
    auto inner = square(0xFFFF0000u, 4);
    inner->setX(2);
    inner->setY(2);
    source->addChild(inner);
    auto label = make<TextField>();
    label->setDefaultTextFormat(TextFormat{"Quicksand", 14.0, 0x0000FFu});
    label->setText("ok");
    label->setY(10);
    source->addChild(label);
    // Each of these settings would spoil the result if it were applied: the square would shift,
    // grow, fade or vanish.
    source->setX(50);
    source->setScaleX(3);
    source->setAlpha(0.2);
    source->setVisible(false);
    stage->addChild(source);

    auto target = make<BitmapData>(40, 40, true, 0u);
    renderer.draw(target, *source);
    EXPECT_EQ(target->getPixel32(3, 3), 0xFFFF0000u);
    EXPECT_EQ(target->getPixel32(7, 3), 0u);
    Rectangle ink = inkBounds(target);
    // The red square ends at y = 6, so ink below 14 can only come from the label, which starts at
    // y = 10.
    EXPECT_GT(ink.bottom(), 14) << "the text is drawn too";
    EXPECT_GT(countPixels(target, [](uint32_t p) { return p >> 24 >= 0x80 && (p & 0xFFFFFF) == 0x0000FF; }), 5);

    auto moved = make<BitmapData>(40, 40, true, 0u);
    // Doubling and then shifting by 10 takes the square from 2 to 6 to x 14 to 22 and y 4 to 12,
    // so (15, 5) is inside it. The alpha factor of 0.5 gives 0x80.
    renderer.draw(moved, *source, {2, 0, 0, 2, 10, 0}, {1, 1, 1, 0.5});
    EXPECT_TRUE(near(moved->getPixel32(15, 5), 0x80FF0000u)) << "through the matrix and colour given";
    EXPECT_EQ(moved->getPixel32(3, 3), 0u);
}

TEST_F(RendererTest, DrawingAPictureIntoAPicture)
{
    auto source = make<BitmapData>(4, 4, true, 0xFF00FF00u);
    auto target = make<BitmapData>(10, 10, false, 0xFF000000u);
    // The 4 x 4 picture lands on pixels 3 to 6. The tint replaces its green with magenta, and the
    // target outside it stays black.
    renderer.draw(target, source, Matrix::translation(3, 3), ColorTransform::tint(0xFF00FF));
    EXPECT_EQ(target->getPixel32(4, 4), 0xFFFF00FFu);
    EXPECT_EQ(target->getPixel32(1, 1), 0xFF000000u);
}

} // namespace
