/*
 * Tests the sheet on which the system's own dialogs are built, as it lies on the system stage
 * above the game. Buttons are reached by their label, either with a simulated tap or with press(),
 * and run the action they were added with. The layout tests change the message, progress or screen
 * size of an open sheet and measure the panel again, while others read drawing commands or
 * screenshot pixels to see what a player would.
 */
#include "platform/services/SystemSheet.h"

#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/services/SheetFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace platform::testing;

class Taps : public Object {
public:
    void hear(MouseEvent&) { ++count; }
    int count = 0;
};

struct SheetTest : ::testing::Test {
    std::unique_ptr<Platform> p = startPhone(DeviceKind::Android);
    Stage& system() { return p->systemStage(); }
    // Looks the button up afresh on each call; a sheet must be open for its buttons to be on the
    // system stage.
    DisplayObject& button(std::string_view name) { return find(system(), "systemSheet.panel." + std::string(name)); }
};

TEST_F(SheetTest, ButtonsAnswerTapsByNameAndTheGameBeneathHearsNothing)
{
    Ref<Sprite> game = make<Sprite>();
    game->graphics().beginFill(0x336699);
    // Covers the whole 1280 by 720 screen, so a tap that got through the sheet at any point would
    // be counted.
    game->graphics().drawRect(0, 0, 1280, 720);
    p->stage().addChild(*game);
    Ref<Taps> gameTaps = make<Taps>();
    game->addEventListener(MouseEvent::CLICK, &gameTaps.get(), &Taps::hear);

    std::vector<std::string> pressed;
    Ref<SystemSheet> sheet = make<SystemSheet>("Test Store");
    sheet->setMessage("Buy 100 diamonds?");
    sheet->addButton("Cancel", [&] { pressed.push_back("Cancel"); });
    sheet->addButton("Buy", [&] { pressed.push_back("Buy"); });
    sheet->open();
    EXPECT_EQ(sheet->buttonLabels(), (std::vector<std::string>{"Cancel", "Buy"}));

    // Both buttons can be tapped one after the other because a button does not close the sheet by
    // itself; its action has to do that.
    tap(*p, button("Buy"));
    tap(*p, button("Cancel"));
    p->pointerDown(5, 5); // the dimmed backdrop, outside the panel
    p->pointerUp(5, 5);
    p->advance(17);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Buy", "Cancel"}));
    EXPECT_EQ(gameTaps->count, 0);

    sheet->close();
    EXPECT_EQ(system().numChildren(), 0u);
    // The same point that the backdrop swallowed before now reaches the game, so the earlier
    // silence was the sheet's doing.
    p->pointerDown(5, 5);
    p->pointerUp(5, 5);
    EXPECT_EQ(gameTaps->count, 1);
}

TEST_F(SheetTest, PressingIsRefusedForAMissingButtonOrAClosedSheet)
{
    Ref<SystemSheet> sheet = make<SystemSheet>("Alert");
    // An empty action is allowed: pressing such a button does nothing and does not throw.
    sheet->addButton("OK", {});
    EXPECT_THROW(sheet->press("OK"), std::logic_error); // not open yet
    sheet->open();
    EXPECT_NO_THROW(sheet->press("OK"));
    EXPECT_THROW(sheet->press("Try Again"), std::logic_error);
    sheet->close();
    EXPECT_THROW(sheet->press("OK"), std::logic_error);
}

TEST_F(SheetTest, AnActionMayCloseAndDropTheSheetThatRunsIt)
{
    RefPtr<SystemSheet> held = make<SystemSheet>("Test Video");
    bool ran = false;
    held->addButton("Close", [&] {
        // Takes over the only reference, so the sheet is destroyed when this action returns, while
        // the sheet is still in the middle of handling the tap. The sheet must therefore not touch
        // its own members after running an action unless something keeps it alive.
        RefPtr<SystemSheet> last = std::move(held);
        last->close();
        ran = true;
    });
    held->open();
    // Observes without owning, so it can tell whether the sheet was really destroyed and not
    // merely taken off the stage.
    Weak<SystemSheet> watch(held);
    tap(*p, button("Close"));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(watch.alive());
    EXPECT_EQ(system().numChildren(), 0u);
}

TEST_F(SheetTest, APressedButtonLooksPressedUntilReleased)
{
    Ref<SystemSheet> sheet = make<SystemSheet>("Alert");
    sheet->addButton("OK", {});
    sheet->open();
    auto& face = static_cast<Sprite&>(button("OK"));
    // Reads the colour of the first drawing command. This relies on the button's face starting
    // with a fill; with any other command in front std::get throws.
    auto fill = [&] { return std::get<Graphics::BeginFill>(face.graphics().commands().front()).color; };
    const uint32_t idle = fill();
    Rectangle r = face.getBounds(nullptr);
    p->pointerDown(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_NE(fill(), idle);
    p->pointerUp(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_EQ(fill(), idle);
}

TEST_F(SheetTest, ThePanelFitsItsTextAndTheScreen)
{
    Ref<SystemSheet> sheet = make<SystemSheet>("Test Video");
    sheet->addButton("Close", {});
    sheet->setMessage("One line.");
    sheet->open();
    // Copied, not referenced, so the later message can be compared with the height the panel had
    // before.
    const Rectangle shortPanel = sheet->panelBounds();
    sheet->setMessage("A first line.\nA second line.\nA third line.");
    const Rectangle tallPanel = sheet->panelBounds();
    // The second message has two lines more, which must add over 40 pixels together.
    EXPECT_GT(tallPanel.height, shortPanel.height + 40);
    // Centred on the screen, inside it.
    EXPECT_NEAR(tallPanel.x + tallPanel.width / 2, 640, 1);
    EXPECT_NEAR(tallPanel.y + tallPanel.height / 2, 360, 1);

    // The open sheet has to lay itself out again for the narrower screen, whose centre is at x =
    // 240.
    p->resize(480, 800);
    const Rectangle narrow = sheet->panelBounds();
    EXPECT_LE(narrow.x + narrow.width, 480);
    EXPECT_GE(narrow.x, 0);
    EXPECT_NEAR(narrow.x + narrow.width / 2, 240, 1);
}

TEST_F(SheetTest, TheSheetDimsTheGameAndShowsALightPanelAboveIt)
{
    Ref<Sprite> game = make<Sprite>();
    game->graphics().beginFill(0xFFFFFF);
    game->graphics().drawRect(0, 0, 1280, 720);
    p->stage().addChild(*game);
    Ref<SystemSheet> sheet = make<SystemSheet>("Test Store");
    sheet->setMessage("Buy 100 diamonds for $0.99?");
    sheet->addButton("Cancel", {});
    sheet->addButton("Buy", {});
    sheet->open();
    keepShot(*p, "store");

    Ref<BitmapData> shot = p->screenshot();
    // Drops the alpha byte. The checks below then mask with 0xFF and look at blue alone, which is
    // enough for the white game, the light panel and dark text.
    auto rgb = [&](double x, double y) { return shot->getPixel32(int(x), int(y)) & 0xFFFFFF; };
    const uint32_t corner = rgb(3, 3);
    EXPECT_LT(corner & 0xFF, 0xC0) << "the backdrop dims the white game";
    const Rectangle panel = sheet->panelBounds();
    EXPECT_GT(rgb(panel.x + 10, panel.y + panel.height / 2) & 0xFF, 0xE0) << "the panel is light";
    // Text is drawn on the panel: some pixel of the title row is dark.
    bool dark = false;
    // Scans a band from 28 to 60 pixels below the panel's top and stops at the first dark pixel,
    // so no exact glyph shape or position is assumed.
    for (double x = panel.x; x < panel.x + panel.width && !dark; ++x)
        for (double y = panel.y + 28; y < panel.y + 60 && !dark; ++y)
            dark = (rgb(x, y) & 0xFF) < 0x60;
    EXPECT_TRUE(dark);
}

TEST_F(SheetTest, AProgressBarShowsHowFarItHasGone)
{
    Ref<SystemSheet> sheet = make<SystemSheet>("Test Video");
    sheet->setMessage("Playing");
    sheet->open();
    auto& bar = static_cast<Sprite&>(find(system(), "systemSheet.panel.progress"));
    EXPECT_FALSE(bar.visible());
    // The bar takes up no room until progress is first set, and the panel grows when it appears.
    const double without = sheet->panelBounds().height;

    // Collects the widths of the rounded rectangles in drawing order: the full track comes first
    // and the filled part second.
    auto widths = [&] {
        std::vector<double> w;
        for (const Graphics::Command& c : bar.graphics().commands())
            if (auto* r = std::get_if<Graphics::DrawRoundRect>(&c))
                w.push_back(r->width);
        return w;
    };
    sheet->setProgress(0.25);
    EXPECT_TRUE(bar.visible());
    EXPECT_GT(sheet->panelBounds().height, without);
    std::vector<double> quarter = widths();
    ASSERT_EQ(quarter.size(), 2u);
    // At 0.25 the filled part is a quarter of the track, give or take a pixel.
    EXPECT_NEAR(quarter[1], quarter[0] / 4, 1);
    // Values above 1 are held at 1, so the filled part ends level with the track and does not run
    // past it.
    sheet->setProgress(2);
    EXPECT_EQ(sheet->progress(), 1.0);
    EXPECT_NEAR(widths()[1], widths()[0], 0.01);
}

} // namespace
