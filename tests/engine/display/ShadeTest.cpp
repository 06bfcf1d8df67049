/*
 * Exercises the shade overlay by calling the static create and remove on sprites in a small scene
 * and then reading the child list of their parent, where the shade turns up as a new last child.
 * Order matters here: an object needs a parent before it can be shaded, and the record that links
 * it to its shade lasts for one run of the headless platform, so a scene carries a platform of its
 * own.
 */
#include "engine/display/Shade.h"

#include "engine/support/HeadlessPlatform.h"
#include "platform/display/Sprite.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

using com::quorvane::display::Shade;

namespace {

// Members are built in this order and destroyed in reverse, so the platform exists before the
// sprites and outlives them. The piece is child 0 of the board and the other sprite child 1, which
// puts the first shade at index 2.
struct Scene {
    enginetest::HeadlessPlatform run;
    platform::Ref<platform::Sprite> board = platform::make<platform::Sprite>();
    platform::Ref<platform::Sprite> piece = platform::make<platform::Sprite>();
    platform::Ref<platform::Sprite> other = platform::make<platform::Sprite>();

    Scene()
    {
        piece->graphics().beginFill(0xFFFFFF);
        piece->graphics().drawRect(0, 0, 60, 40);
        piece->setX(100);
        piece->setY(50);
        board->addChild(*piece);
        board->addChild(*other);
    }
};

} // namespace

TEST(ShadeTest, CoversTheObjectsBoxWithTheMarginOnTopOfItsParent)
{
    Scene s;
    Shade::create(*s.piece, 0x0000FF, 2);
    ASSERT_EQ(s.board->numChildren(), 3u);
    auto* shade = dynamic_cast<Shade*>(&s.board->getChildAt(2));
    ASSERT_NE(shade, nullptr);
    platform::Rectangle r = shade->getBounds(s.board.operator->());
    // The piece covers 100 to 160 across and 50 to 90 down. A margin of 2 on every side gives 98,
    // 48 and a size of 60 + 4 by 40 + 4.
    EXPECT_EQ(r, (platform::Rectangle{98, 48, 64, 44}));

    const auto& commands = shade->graphics().commands();
    ASSERT_FALSE(commands.empty());
    const auto* fill = std::get_if<platform::Graphics::BeginFill>(&commands.front());
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->color, 0x0000FFu);
    EXPECT_EQ(fill->alpha, 1);
}

TEST(ShadeTest, TheDefaultsAreBlackWithHalfAPixelMargin)
{
    Scene s;
    Shade::create(*s.piece);
    auto& shade = dynamic_cast<Shade&>(s.board->getChildAt(2));
    EXPECT_EQ(shade.getBounds(s.board.operator->()), (platform::Rectangle{99.5, 49.5, 61, 41}));
    EXPECT_EQ(std::get<platform::Graphics::BeginFill>(shade.graphics().commands().front()).color, 0u);
}

TEST(ShadeTest, RemoveTakesOnlyTheNewestShadeOfAnObject)
{
    Scene s;
    Shade::create(*s.piece, 0xFF0000);
    Shade::create(*s.other, 0x00FF00);
    Shade::create(*s.piece, 0x0000FF);
    ASSERT_EQ(s.board->numChildren(), 5u);
    auto& older = s.board->getChildAt(2);
    auto& otherShade = s.board->getChildAt(3);

    Shade::remove(*s.piece);
    ASSERT_EQ(s.board->numChildren(), 4u);
    EXPECT_EQ(&s.board->getChildAt(2), &older);
    EXPECT_EQ(&s.board->getChildAt(3), &otherShade);
    // The older shade of the piece is still on the board, but the second create replaced its
    // record, so this call finds nothing to take and the count stays at 4.
    Shade::remove(*s.piece);
    EXPECT_EQ(s.board->numChildren(), 4u);
    Shade::remove(*s.other);
    EXPECT_EQ(s.board->numChildren(), 3u);
}

TEST(ShadeTest, RemoveWithoutAShadeDoesNothing)
{
    Scene s;
    Shade::remove(*s.piece);
    Shade::create(*s.other);
    Shade::remove(*s.piece);
    EXPECT_EQ(s.board->numChildren(), 3u);
}

TEST(ShadeTest, AnObjectWithoutAParentCannotBeShaded)
{
    Scene s;
    auto loose = platform::make<platform::Sprite>();
    EXPECT_THROW(Shade::create(*loose), std::logic_error);
}

TEST(ShadeTest, RecordsLastForOneRunOfThePlatform)
{
    auto board = platform::make<platform::Sprite>();
    auto piece = platform::make<platform::Sprite>();
    board->addChild(*piece);
    {
        enginetest::HeadlessPlatform run;
        Shade::create(*piece);
        EXPECT_EQ(board->numChildren(), 2u);
    }
    // A new platform run starts without the records of the last one. The shade made there is still
    // a child of the board, yet remove no longer finds it.
    enginetest::HeadlessPlatform next;
    Shade::remove(*piece);
    EXPECT_EQ(board->numChildren(), 2u);
}
