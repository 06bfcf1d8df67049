/*
 * Checks number helpers: random draws, shuffles, angle reduction, distance, rounding and random
 * frames. The draws come from the running platform's random source, so the fixture keeps a
 * headless platform alive during each test. Random results are judged by their bounds and by the
 * values seen over many draws, not by fixed outcomes.
 */
#include "engine/utils/QVMath.h"
#include "engine/support/HeadlessPlatform.h"
#include "engine/support/TestGraphics.h"
#include "platform/display/MovieClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using com::quorvane::utils::QVMath;
using platform::Value;

namespace {

class QVMathTest : public ::testing::Test {
protected:
    enginetest::HeadlessPlatform run;
};

} // namespace

TEST_F(QVMathTest, RangesIncludeBothWholeBounds)
{
    std::set<double> seen;
    // With even draws, the chance of missing one of the five values in 400 tries is about 5 *
    // 0.8^400, far too small to matter.
    for (int i = 0; i < 400; ++i)
        seen.insert(QVMath::randomRange(1, 5));
    EXPECT_EQ(seen, (std::set<double>{1, 2, 3, 4, 5}));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(QVMath::randomRange(3, 3), 3);
    for (int i = 0; i < 200; ++i) {
        // Unlike randomRange, this leaves the upper bound out.
        double f = QVMath::randomRangeFloat(-2, 2);
        EXPECT_TRUE(f >= -2 && f < 2) << f;
    }
    std::set<int> signs;
    for (int i = 0; i < 100; ++i)
        signs.insert(QVMath::randomNegPos());
    EXPECT_EQ(signs, (std::set<int>{-1, 1}));
}

TEST_F(QVMathTest, TheSameSeedRepeatsTheSameDraws)
{
    run.platform.random().reseed(7);
    std::vector<double> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(QVMath::randomRange(0, 1000));
    // No other draw may come between reseeding and the loop, or the two sequences drift apart.
    run.platform.random().reseed(7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(QVMath::randomRange(0, 1000), first[std::size_t(i)]) << "the draws come from the platform's source";
}

TEST_F(QVMathTest, ShufflesKeepTheElements)
{
    platform::Array empty;
    EXPECT_TRUE(QVMath::randomizeArray(empty).empty());

    platform::Array three{1, 2, 3};
    platform::Array shuffled = QVMath::randomizeArray(three);
    EXPECT_TRUE(three.empty()) << "the input is used up";
    std::vector<double> numbers;
    for (const Value& v : shuffled)
        numbers.push_back(v.asNumber());
    // Sorting removes the random order, so the comparison shows only whether an element was lost
    // or doubled.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<double>{1, 2, 3}));

    const std::vector<std::string> letters{"r", "u", "n", "e", "q"};
    std::set<std::vector<std::string>> orders;
    for (int i = 0; i < 50; ++i) {
        auto order = QVMath::randomizeVector(letters);
        EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), letters.begin(), letters.end()));
        orders.insert(order);
    }
    // Five letters have 120 orders, so 50 shuffles that all agree would mean that nothing is
    // shuffled.
    EXPECT_GT(orders.size(), 1u);
    EXPECT_EQ(letters, (std::vector<std::string>{"r", "u", "n", "e", "q"}));
}

TEST_F(QVMathTest, DegreesReduceByWholeTurnsAndEndOnAnyInput)
{
    struct Case {
        // rotation lies between -180 and 180 with both ends allowed, so 540 gives 180 but -540
        // gives -180. degrees runs from 0 up to, but not including, 360. For 1e6, taking off 2778
        // turns (1000080) leaves -80, and adding one turn gives 280.
        double in, rotation, degrees;
    } cases[] = {
        {540, 180, 180}, {-540, -180, 180}, {181, -179, 181},  {-181, 179, 179}, {180, 180, 180},
        {-90, -90, 270}, {360, 0, 0},       {720.5, 0.5, 0.5}, {-720, 0, 0},     {1e6, -80, 280},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(QVMath::degrees2rotation(c.in), c.rotation, 1e-9) << c.in;
        EXPECT_NEAR(QVMath::rotation2degrees(c.in), c.degrees, 1e-9) << c.in;
    }
    // At this size, taking 360 off a double leaves it unchanged, so repeated subtraction would
    // never end.
    for (double huge : {1e300, -1e300}) {
        double r = QVMath::degrees2rotation(huge), d = QVMath::rotation2degrees(huge);
        EXPECT_TRUE(r >= -180 && r <= 180) << r;
        EXPECT_TRUE(d >= 0 && d < 360) << d;
    }
    for (double bad : {INFINITY, -INFINITY, NAN}) {
        EXPECT_TRUE(std::isnan(QVMath::degrees2rotation(bad)));
        EXPECT_TRUE(std::isnan(QVMath::rotation2degrees(bad)));
    }
}

TEST_F(QVMathTest, DistancesAndSteps)
{
    // The sides are 3 and 4, hence 5. Below, 13 / 5 = 2.6 rounds to 3 steps of 5, hence 15.
    EXPECT_DOUBLE_EQ(QVMath::getDistance(1, 1, 4, 5), 5);
    EXPECT_DOUBLE_EQ(QVMath::roundToNearest(13, 5), 15);

    auto clip = platform::make<platform::MovieClip>();
    const auto& graphic = enginetest::graphicClass("QVMathFrames", {"a"}, 4);
    auto framed = graphic.construct();
    std::set<unsigned> frames;
    for (int i = 0; i < 100; ++i)
        frames.insert(QVMath::randomFrame(dynamic_cast<platform::MovieClip&>(*framed)));
    EXPECT_EQ(frames, (std::set<unsigned>{1, 2, 3, 4}));
    EXPECT_EQ(QVMath::randomFrame(*clip), 1u);
    // The registry is global, so the class would outlive this test if it stayed there.
    platform::ClassRegistry::global().remove("test::QVMathFrames");
}
