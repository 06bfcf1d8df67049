// Rain and snow rooms: two particle systems while the room is in the view, none elsewhere.

#include "game/keypad/KeypadFixture.h"

#include "game/registry/PARTICLES.h"
#include "game/rooms/WeatherRoom.h"

#include "engine/display/GpuLayer.h"
#include "platform/gpu/ParticleSystem.h"

#include <array>

namespace {

using com::quorvane::display::GpuLayer;
using Runequay::PARTICLES;

// Checks that the rain and snow systems on the GPU layer come and go with their rooms. The helper
// running asks the layer for four ids and counts a system as running when one is found under its
// id. The tests enter rooms through the fixture and compare that answer, or the placing and scale
// of the systems themselves, with what the room should show.
struct WeatherRoomTest : gametest::RoomsFixture {
    /// Which of the four weather systems run now, A and B of rain, then of snow.
    static std::array<bool, 4> running()
    {
        std::array<bool, 4> on{};
        // The order matters: the arrays in the cases below are read by position, rain A and B
        // first and then snow A and B.
        const std::array ids{PARTICLES::PARTICLE_RAIN_A, PARTICLES::PARTICLE_RAIN_B, PARTICLES::PARTICLE_SNOW_A,
                             PARTICLES::PARTICLE_SNOW_B};
        for (std::size_t i = 0; i < ids.size(); ++i)
            on[i] = GpuLayer::getParticleSystem(std::string(ids[i])) != nullptr;
        return on;
    }
};

TEST_F(WeatherRoomTest, EachWeatherRoomRunsItsTwoSystemsOnlyWhileItIsShown)
{
    struct Case {
        unsigned level;
        std::array<bool, 4> systems;
    };
    // The order is part of the test, as all the rooms are entered in one game. Level 10 to 27
    // swaps rain for snow, 49 twice enters a rain room again, and levels 1 and 2 must clear what
    // ran before.
    const Case cases[]{
        {10, {true, true, false, false}}, {27, {false, false, true, true}}, {1, {}},
        {49, {true, true, false, false}}, {49, {true, true, false, false}}, {2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Runequay::InteractiveScreenGpu& room = enter(c.level);
        // An entry with no system set stands for an ordinary room, which must not be a WeatherRoom
        // either.
        const bool weather = c.systems != std::array<bool, 4>{};
        EXPECT_EQ(dynamic_cast<Runequay::WeatherRoom*>(&room) != nullptr, weather);
        EXPECT_EQ(running(), c.systems);
    }
}

TEST_F(WeatherRoomTest, TheSecondSystemIsSmallerButSpreadsOverTheSameWidth)
{
    enter(10);
    platform::ParticleSystem* a = GpuLayer::getParticleSystem(std::string(PARTICLES::PARTICLE_RAIN_A));
    platform::ParticleSystem* b = GpuLayer::getParticleSystem(std::string(PARTICLES::PARTICLE_RAIN_B));
    ASSERT_TRUE(a && b);
    EXPECT_DOUBLE_EQ(a->x(), 640);
    EXPECT_DOUBLE_EQ(a->y(), -100);
    // The spread is scaled along with the system, so a smaller scale needs a larger variance: at
    // half scale, 1280 would give 640. Around x 640 that reaches from 0 to 1280.
    EXPECT_DOUBLE_EQ(a->config().sourcePositionVariance.x * a->scaleX(), 640);
    EXPECT_DOUBLE_EQ(b->config().sourcePositionVariance.x * b->scaleX(), 640);
    EXPECT_LT(b->scaleY(), a->scaleY());
    EXPECT_TRUE(a->emitting() && b->emitting());
}

TEST_F(WeatherRoomTest, AKeypadOpenedAndClosedLeavesTheSameWeatherFalling)
{
    Runequay::InteractiveScreenGpu& room = enter(27);
    platform::ParticleSystem* before = GpuLayer::getParticleSystem(std::string(PARTICLES::PARTICLE_SNOW_A));
    openKeypad(room);
    engine->removePopup();
    platform.advance(100);
    // The same pointer shows that the snow was left alone; a restart would have made another
    // system.
    EXPECT_EQ(GpuLayer::getParticleSystem(std::string(PARTICLES::PARTICLE_SNOW_A)), before);
    EXPECT_EQ(running(), (std::array<bool, 4>{false, false, true, true}));
}

} // namespace
