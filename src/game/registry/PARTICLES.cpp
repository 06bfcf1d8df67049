#include "game/registry/PARTICLES.h"

#include "platform/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Runequay {

const std::string_view PARTICLES::PARTICLE_RAIN_C = R"(<particleEmitterConfig>
  <emitterType value="0"/><maxParticles value="220"/><duration value="-1"/>
  <particleLifeSpan value="1.1"/><particleLifeSpanVariance value="0.2"/>
  <angle value="100"/><angleVariance value="3"/><speed value="900"/><speedVariance value="120"/>
  <sourcePositionVariance x="700" y="0"/><gravity x="0" y="300"/>
  <startParticleSize value="14"/><startParticleSizeVariance value="4"/><finishParticleSize value="12"/>
  <startColor red="0.75" green="0.82" blue="0.95" alpha="0.6"/><finishColor red="0.75" green="0.82" blue="0.95" alpha="0.3"/>
</particleEmitterConfig>)";

const std::string_view PARTICLES::PARTICLE_SNOW_C = R"(<particleEmitterConfig>
  <emitterType value="0"/><maxParticles value="160"/><duration value="-1"/>
  <particleLifeSpan value="6"/><particleLifeSpanVariance value="1.5"/>
  <angle value="90"/><angleVariance value="20"/><speed value="70"/><speedVariance value="25"/>
  <sourcePositionVariance x="700" y="0"/><gravity x="8" y="10"/>
  <startParticleSize value="10"/><startParticleSizeVariance value="6"/><finishParticleSize value="8"/>
  <startColor red="1" green="1" blue="1" alpha="0.9"/><finishColor red="1" green="1" blue="1" alpha="0.5"/>
</particleEmitterConfig>)";

const std::string_view PARTICLES::PARTICLE_FIREWORK_C = R"(<particleEmitterConfig>
  <emitterType value="0"/><maxParticles value="260"/><duration value="-1"/>
  <particleLifeSpan value="0.9"/><particleLifeSpanVariance value="0.3"/>
  <angle value="0"/><angleVariance value="360"/><speed value="420"/><speedVariance value="90"/>
  <gravity x="0" y="260"/>
  <startParticleSize value="34"/><startParticleSizeVariance value="10"/><finishParticleSize value="6"/>
  <startColor red="1" green="0.78" blue="0.3" alpha="1"/><startColorVariance red="0" green="0.2" blue="0.5" alpha="0"/>
  <finishColor red="0.9" green="0.2" blue="0.1" alpha="0"/>
  <blendFuncSource value="770"/><blendFuncDestination value="1"/>
</particleEmitterConfig>)";

namespace {

/// A white dot fading out from its centre: tinted by the settings' colours.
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

} // namespace

platform::Ref<platform::BitmapData> PARTICLES::PARTICLE_RAIN_G() { return softDot(8, 0.6); }
platform::Ref<platform::BitmapData> PARTICLES::PARTICLE_SNOW_G() { return softDot(16, 0.4); }
platform::Ref<platform::BitmapData> PARTICLES::PARTICLE_FIREWORK_G() { return softDot(32, 0.1); }

} // namespace Runequay
