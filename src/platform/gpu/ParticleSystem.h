#pragma once
// Particles emitted from a configuration, each drawn as the texture centred on it, tinted by
// its colour, scaled to its size and turned by its rotation. It moves on the animation clock
// and draws the same particles for the same random source.

#include "platform/core/Random.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/Animatable.h"
#include "platform/gpu/GpuObject.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/Particle.h"
#include "platform/gpu/ParticleConfig.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace platform {

class ParticleSystem : public GpuObject, public Animatable {
public:
    /// Tinted copies of the texture: colours rounded to so many levels a channel, copies of
    /// TINT_MIN_SIDE, twice that, ... up to TINT_SIDE pixels a side, the least that is not smaller
    /// than the particle drawn (a particle is never drawn larger), and so many bytes of them.
    static constexpr uint32_t TINT_LEVELS = 32;
    static constexpr int TINT_MIN_SIDE = 8;
    static constexpr int TINT_SIDE = 64;
    static constexpr std::size_t TINT_BYTES = std::size_t(2) << 20;

    /// `random` must outlive the system; each particle draws from it in a fixed order.
    ParticleSystem(ParticleConfig config, Ref<GpuTexture> texture, Random& random);

    /// Emits for the configuration's duration (without end when it has none).
    void start();
    /// Emits for that many seconds; infinity for without end.
    void start(double seconds);
    /// No new particles; those alive finish their lives unless `clear` removes them now.
    void stop(bool clear = false);
    void clear();
    [[nodiscard]] bool emitting() const noexcept { return _emitting; }

    [[nodiscard]] std::span<const Particle> particles() const noexcept { return _particles; }
    [[nodiscard]] std::size_t numParticles() const noexcept { return _particles.size(); }

    /// The configuration; changes apply to particles emitted afterwards.
    [[nodiscard]] ParticleConfig& config() noexcept { return _config; }
    [[nodiscard]] GpuTexture& texture() const noexcept { return *_texture; }
    void setTexture(Ref<GpuTexture> texture);

    /// Besides the object's own: emitterX, emitterY, emitterXVariance, emitterYVariance,
    /// gravityX, gravityY, speed, lifespan, maxParticles.
    bool setProperty(std::string_view name, double value) override;

    void advanceTime(double seconds) override;
    [[nodiscard]] bool animating() const override { return _emitting || !_particles.empty(); }

    [[nodiscard]] Rectangle bounds() const override;
    [[nodiscard]] bool stale() const override;
    void markDrawn() override;

protected:
    void drawContent(Canvas& canvas, const Matrix& toCanvas, double alpha) override;

private:
    [[nodiscard]] double vary(double base, double variance);
    void emit();
    void move(Particle& p, double dt) const;
    [[nodiscard]] Matrix quad(const Particle& p) const;
    /// The texture in that colour, for a particle whose larger side covers `shown` canvas pixels;
    /// `toTexture` maps its pixels to the texture's. The particles share a few copies rather than
    /// each recolouring the whole texture at every frame, which was most of the cost of a shower
    /// of them; copies near the drawn size keep thousands of small sparks within the budget.
    [[nodiscard]] const BitmapData& tinted(const ParticleConfig::Color& color, double shown, Matrix& toTexture);
    /// The untinted texture shrunk to that side, made once for all the colours.
    [[nodiscard]] const BitmapData& shrunk(int side);

    ParticleConfig _config;
    Ref<GpuTexture> _texture;
    Random& _random;
    std::vector<Particle> _particles;
    bool _emitting = false;
    double _emitTimeLeft = 0;
    double _owed = 0; // particles due but not yet emitted
    uint64_t _drawnTexture;
    std::unordered_map<uint32_t, Ref<BitmapData>> _tints; // by side and colour
    std::unordered_map<int, Ref<BitmapData>> _shrunk;     // by side
    std::size_t _tintBytes = 0;
    const BitmapData* _tintsOf = nullptr;
    uint64_t _tintsVersion = 0;
};

} // namespace platform
