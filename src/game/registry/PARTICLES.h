#pragma once
// The GPU particle effects of the game: ids, and each effect's settings and texture.

#include "platform/core/Ref.h"

#include <string_view>

namespace platform {
class BitmapData;
}

namespace Runequay {

class PARTICLES {
public:
    static constexpr std::string_view PARTICLE_RAIN_A = "PARTICLE_RAIN_A";
    static constexpr std::string_view PARTICLE_RAIN_B = "PARTICLE_RAIN_B";
    static constexpr std::string_view PARTICLE_SNOW_A = "PARTICLE_SNOW_A";
    static constexpr std::string_view PARTICLE_SNOW_B = "PARTICLE_SNOW_B";
    /// The win systems' ids are this followed by 0 to 7.
    static constexpr std::string_view PARTICLE_FIREWORK = "PARTICLE_FIREWORK";

    /// Emitter settings in the particle designer's form.
    static const std::string_view PARTICLE_RAIN_C;
    static const std::string_view PARTICLE_SNOW_C;
    static const std::string_view PARTICLE_FIREWORK_C;

    /// The art of the textures (art/particles).
    static constexpr std::string_view RAIN_GRAPHIC = "ParticleRain_GD";
    static constexpr std::string_view SNOW_GRAPHIC = "ParticleSnow_GD";
    static constexpr std::string_view FIREWORK_GRAPHIC = "ParticleFirework_GD";

    /// The textures, drawn once for the running platform from their art.
    static platform::Ref<platform::BitmapData> PARTICLE_RAIN_G();
    static platform::Ref<platform::BitmapData> PARTICLE_SNOW_G();
    static platform::Ref<platform::BitmapData> PARTICLE_FIREWORK_G();

    PARTICLES() = delete;
};

} // namespace Runequay
