/*
 * Covers the cursor a stage shows: a name must be registered before it can be chosen, and hiding
 * the cursor is state of its own that a later choice leaves as it was.
 */
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;

TEST(StageCursor, OnlyRegisteredCursorsCanBeShown)
{
    Stage stage;
    EXPECT_THROW(stage.setCursorName("main"), std::invalid_argument);
    EXPECT_THROW(stage.registerCursor("auto", {make<BitmapData>(2, 2), {}}), std::invalid_argument);
    stage.registerCursor("main", {make<BitmapData>(2, 2), {1, 1}});
    stage.setCursorName("main");
    ASSERT_NE(stage.customCursor(), nullptr);
    EXPECT_EQ(stage.customCursor()->hotSpot, (Point{1, 1}));
    stage.setCursorVisible(false);
    // "auto" cannot be registered yet can be chosen.
    stage.setCursorName("auto");
    EXPECT_EQ(stage.customCursor(), nullptr);
    EXPECT_FALSE(stage.cursorVisible()) << "hiding is apart from the choice";
}
