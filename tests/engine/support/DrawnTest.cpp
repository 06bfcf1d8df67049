#include "support/Drawn.h"
#include "engine/support/HeadlessPlatform.h"
#include "platform/display/DisplayObject.h"

#include <gtest/gtest.h>

namespace {

double widthOf(const platform::Class& c)
{
    platform::Ref<platform::Object> made = c.construct();
    return dynamic_cast<platform::DisplayObject&>(made.get()).width();
}

} // namespace

// The registry answers a bare name with a class of any package; a test's graphic of that bare
// name must still be its own.
TEST(Drawn, AGraphicIsKnownOnlyByTheNameItWasDrawnUnder)
{
    enginetest::HeadlessPlatform headless;
    const platform::Class& theirs = testsupport::drawn("drawntest::Hatch_GD", 40, 30, 0x445566);
    const platform::Class& mine = testsupport::drawn("Hatch_GD", 90, 30, 0x665544);
    EXPECT_NE(&mine, &theirs);
    EXPECT_EQ(mine.name(), "Hatch_GD");
    EXPECT_DOUBLE_EQ(widthOf(mine), 90);
    EXPECT_DOUBLE_EQ(widthOf(theirs), 40);
    EXPECT_EQ(&testsupport::drawn("drawntest::Hatch_GD", 10, 10, 0), &theirs) << "drawn once per process";
    EXPECT_EQ(&testsupport::drawnClip("Hatch_GD", 10, 10, 0, 2), &mine);
}
