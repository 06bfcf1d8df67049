#include "game/registry/PARTICLES.h"

#include "platform/core/Class.h"
#include "platform/core/Trace.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/geom/Matrix.h"
#include "platform/runtime/Platform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace Runequay {

// Rain falls as streaks drawn slanted like its fall, and snow drifts and turns. A firework throws
// its sparks out while the win lets it (450 ms): fast and slowing, sinking and cooling from gold
// to red as they die, so the first ones make a wide ring around a glittering heart.
const std::string_view PARTICLES::PARTICLE_RAIN_C = R"(<particleEmitterConfig>
  <emitterType value="0"/><maxParticles value="220"/><duration value="-1"/>
  <particleLifeSpan value="1.1"/><particleLifeSpanVariance value="0.2"/>
  <angle value="100"/><angleVariance value="3"/><speed value="900"/><speedVariance value="120"/>
  <sourcePositionVariance x="700" y="0"/><gravity x="0" y="300"/>
  <startParticleSize value="11"/><startParticleSizeVariance value="3"/><finishParticleSize value="10"/>
  <startColor red="0.75" green="0.82" blue="0.95" alpha="0.6"/><finishColor red="0.75" green="0.82" blue="0.95" alpha="0.3"/>
</particleEmitterConfig>)";

const std::string_view PARTICLES::PARTICLE_SNOW_C = R"(<particleEmitterConfig>
  <emitterType value="0"/><maxParticles value="160"/><duration value="-1"/>
  <particleLifeSpan value="6"/><particleLifeSpanVariance value="1.5"/>
  <angle value="90"/><angleVariance value="20"/><speed value="70"/><speedVariance value="25"/>
  <sourcePositionVariance x="700" y="0"/><gravity x="8" y="10"/>
  <startParticleSize value="14"/><startParticleSizeVariance value="7"/><finishParticleSize value="11"/>
  <rotationStartVariance value="180"/><rotationEndVariance value="240"/>
  <startColor red="1" green="1" blue="1" alpha="0.95"/><finishColor red="1" green="1" blue="1" alpha="0.5"/>
</particleEmitterConfig>)";

const std::string_view PARTICLES::PARTICLE_FIREWORK_C = R"(<particleEmitterConfig>
  <emitterType value="0"/><maxParticles value="300"/><duration value="-1"/>
  <particleLifeSpan value="0.9"/><particleLifeSpanVariance value="0.2"/>
  <angle value="0"/><angleVariance value="180"/><speed value="760"/><speedVariance value="60"/>
  <radialAcceleration value="-360"/><gravity x="0" y="260"/>
  <startParticleSize value="44"/><startParticleSizeVariance value="10"/><finishParticleSize value="10"/>
  <startColor red="1" green="0.85" blue="0.45" alpha="1"/><startColorVariance red="0" green="0.15" blue="0.55" alpha="0"/>
  <finishColor red="1" green="0.3" blue="0.2" alpha="0"/>
  <blendFuncSource value="770"/><blendFuncDestination value="1"/>
</particleEmitterConfig>)";

namespace {

/// The textures drawn once per run, at twice design size as the art's pictures are.
struct ParticleTextures {
    std::map<std::string, platform::Ref<platform::BitmapData>, std::less<>> drawn;
};

constexpr double TEXTURE_SCALE = 2;

/// A white dot fading out from its centre, for a run without the particle art.
platform::Ref<platform::BitmapData> softDot(int size, double hardness)
{
    auto dot = platform::make<platform::BitmapData>(size, size, true, 0);
    double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
            double a = std::clamp((1 - d) / (1 - hardness), 0.0, 1.0);
            dot->setPixel32(x, y, (static_cast<uint32_t>(std::lround(a * 255)) << 24) | 0xFFFFFF);
        }
    return dot;
}

platform::Ref<platform::BitmapData> drawArt(const platform::Class& graphic)
{
    platform::Ref<platform::Object> made = graphic.construct();
    auto& art = dynamic_cast<platform::DisplayObject&>(made.get());
    const platform::Rectangle bounds = art.getBounds(&art);
    const int w = std::max(1, int(std::ceil(bounds.width * TEXTURE_SCALE)));
    const int h = std::max(1, int(std::ceil(bounds.height * TEXTURE_SCALE)));
    auto picture = platform::make<platform::BitmapData>(w, h, true, 0);
    platform::Platform::current().drawToBitmap(
        *picture, art,
        platform::Matrix{TEXTURE_SCALE, 0, 0, TEXTURE_SCALE, -bounds.x * TEXTURE_SCALE, -bounds.y * TEXTURE_SCALE});
    return picture;
}

/// The texture drawn from the graphic of that name; without the art, a soft dot, and a warning.
platform::Ref<platform::BitmapData> texture(std::string_view graphic, int dotSize, double dotHardness)
{
    auto& cache = platform::Platform::current().state<ParticleTextures>().drawn;
    if (auto found = cache.find(graphic); found != cache.end())
        return found->second;
    platform::Ref<platform::BitmapData> made = [&] {
        if (const platform::Class* art = platform::ClassRegistry::global().find(graphic))
            return drawArt(*art);
        platform::trace("Warning: there is no particle graphic " + std::string(graphic) + ", a plain dot is drawn");
        return softDot(dotSize, dotHardness);
    }();
    cache.emplace(std::string(graphic), made);
    return made;
}

} // namespace

platform::Ref<platform::BitmapData> PARTICLES::PARTICLE_RAIN_G() { return texture(RAIN_GRAPHIC, 8, 0.6); }
platform::Ref<platform::BitmapData> PARTICLES::PARTICLE_SNOW_G() { return texture(SNOW_GRAPHIC, 16, 0.4); }
platform::Ref<platform::BitmapData> PARTICLES::PARTICLE_FIREWORK_G() { return texture(FIREWORK_GRAPHIC, 32, 0.1); }

} // namespace Runequay
