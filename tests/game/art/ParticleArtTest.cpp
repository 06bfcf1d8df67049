// The particle effects draw their textures from the art: a slanted streak of rain, a flake of
// snow, a spark with a glint, each white so that the effect's colours tint it.

#include "ArtFixture.h"

#include "game/registry/PARTICLES.h"

#include "engine/display/GpuLayer.h"

namespace {

using Runequay::PARTICLES;

struct ParticleArt : arttest::ArtFixture {};

TEST_F(ParticleArt, EachEffectTakesItsTextureFromTheArt)
{
    struct Case {
        platform::Ref<platform::BitmapData> texture;
        double minAspect, maxAspect;
    };
    const std::vector<Case> cases{
        {PARTICLES::PARTICLE_RAIN_G(), 3, 8}, // tall: a streak, not a dot
        {PARTICLES::PARTICLE_SNOW_G(), 0.9, 1.1},
        {PARTICLES::PARTICLE_FIREWORK_G(), 0.9, 1.1},
    };
    for (const Case& c : cases) {
        const platform::BitmapData& t = *c.texture;
        SCOPED_TRACE(std::to_string(t.width()) + "x" + std::to_string(t.height()));
        const double aspect = double(t.height()) / t.width();
        EXPECT_GE(aspect, c.minAspect);
        EXPECT_LE(aspect, c.maxAspect);
        EXPECT_GE(t.width(), 20) << "drawn finer than the plain dots";
        EXPECT_EQ(t.getPixel32(0, 0) >> 24, 0u) << "clear at the corner";
        uint32_t brightest = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                if ((t.getPixel32(x, y) >> 24) > (brightest >> 24))
                    brightest = t.getPixel32(x, y);
        // Kept at the window's detail, a streak's core may average a shade under full.
        EXPECT_GE(brightest >> 24, 0xF0u) << "solid white somewhere, to be tinted";
        EXPECT_EQ(brightest & 0xFFFFFFu, 0xFFFFFFu) << "white, to be tinted";
    }
    EXPECT_EQ(&PARTICLES::PARTICLE_FIREWORK_G().get(), &cases[2].texture.get()) << "drawn once for the run";

    // A burst, as the win sets one off, for a look.
    com::quorvane::display::GpuLayer::createParticleSystem(
        PARTICLES::PARTICLE_FIREWORK_C, *PARTICLES::PARTICLE_FIREWORK_G(), "burst",
        {{"x", 640}, {"y", 400}, {"scaleX", 0.25}, {"scaleY", 0.25}, {"alpha", 1}});
    platform.advance(450);
    shot("firework");
    com::quorvane::display::GpuLayer::removeParticleSystem("burst");
}

} // namespace
