/*
 * Adds two particle systems, rain or snow, to a level room. The constructor settles which weather
 * the row has and hooks the screen events; loading creates both systems in the GPU layer and
 * unloading removes them by the same ids. The choice is fixed for the room's life, so what is
 * removed matches what was made.
 */
#include "game/rooms/WeatherRoom.h"

#include "game/registry/LevelRow.h"
#include "game/registry/PARTICLES.h"

#include "engine/display/GpuLayer.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "platform/display/BitmapData.h"

#include <array>
#include <map>
#include <stdexcept>

namespace Runequay {

using com::quorvane::display::GpuLayer;
using com::quorvane::display::events::EngineEvent;
using com::quorvane::display::events::ScreenEvent;

namespace {

/// One of a room's two systems. The settings are stage pixels, whatever the screen's size: the
/// emitters hang just above the top edge, and the second, smaller system spreads its particles
/// over the same width as the first.
struct System {
    // A view, so the id must point at text that outlives these static tables.
    std::string_view id;
    std::map<std::string, double> settings;
};

const std::array<System, 2>& systemsOf(bool snow)
{
    // Variance times horizontal scale comes to 640 in both systems: 1280 * 0.5 for the first and
    // 1920 / 3 for the second. Change one factor and the other has to follow to keep the widths
    // equal.
    static const std::array<System, 2> rain{
        System{PARTICLES::PARTICLE_RAIN_A,
               {{"x", 640},
                {"y", -100},
                {"emitterXVariance", 1280},
                {"emitterYVariance", 50},
                {"scaleX", 0.5},
                {"scaleY", 2},
                {"alpha", 0.85}}},
        System{PARTICLES::PARTICLE_RAIN_B,
               {{"x", 640},
                {"y", -100},
                {"emitterXVariance", 1920},
                {"emitterYVariance", 50},
                {"scaleX", 1.0 / 3},
                {"scaleY", 2.0 / 3},
                {"alpha", 0.8}}},
    };
    // The widths match here too: 640 unscaled, and 1280 * 0.5 = 640.
    static const std::array<System, 2> snowfall{
        System{PARTICLES::PARTICLE_SNOW_A,
               {{"x", 640}, {"y", -80}, {"emitterXVariance", 640}, {"emitterYVariance", 50}, {"alpha", 1}}},
        System{PARTICLES::PARTICLE_SNOW_B,
               {{"x", 640},
                {"y", -80},
                {"emitterXVariance", 1280},
                {"emitterYVariance", 50},
                {"scaleX", 0.5},
                {"scaleY", 0.5},
                {"alpha", 1}}},
    };
    return snow ? snowfall : rain;
}

bool isSnow(const LevelRow& row)
{
    // A bool cannot express "no weather", so any other variant is refused here, before the room
    // has hooked its listeners.
    if (row.variant != Variant::Rain && row.variant != Variant::Snow)
        throw std::invalid_argument("Level " + std::to_string(row.level) + " has no weather");
    return row.variant == Variant::Snow;
}

} // namespace

WeatherRoom::WeatherRoom(const LevelRow& row) : LevelRoom(row), _snow(isSnow(row))
{
    addEventListener(EngineEvent::DESTROY, this, &WeatherRoom::onDestroy);
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &WeatherRoom::onLoaded);
    addEventListener(ScreenEvent::SCREEN_UNLOAD, this, &WeatherRoom::onUnloaded);
}

void WeatherRoom::onLoaded(platform::Event&)
{
    // Both systems share one texture and one config; they differ by id and settings. The local
    // reference keeps the texture alive until both are created.
    platform::Ref<platform::BitmapData> texture = _snow ? PARTICLES::PARTICLE_SNOW_G() : PARTICLES::PARTICLE_RAIN_G();
    std::string_view config = _snow ? PARTICLES::PARTICLE_SNOW_C : PARTICLES::PARTICLE_RAIN_C;
    for (const System& system : systemsOf(_snow))
        GpuLayer::createParticleSystem(config, *texture, std::string(system.id), system.settings);
}

void WeatherRoom::onUnloaded(platform::Event&)
{
    for (const System& system : systemsOf(_snow))
        GpuLayer::removeParticleSystem(std::string(system.id));
}

void WeatherRoom::onDestroy(platform::Event&)
{
    // Mirrors the constructor's three registrations. The particle systems are not touched here;
    // their removal belongs to the unload event.
    removeEventListener(EngineEvent::DESTROY, this, &WeatherRoom::onDestroy);
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &WeatherRoom::onLoaded);
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &WeatherRoom::onUnloaded);
}

const platform::Class& WeatherRoom::staticClass()
{
    static const platform::Class c("Runequay::WeatherRoom", &LevelRoom::staticClass());
    return c;
}

} // namespace Runequay
