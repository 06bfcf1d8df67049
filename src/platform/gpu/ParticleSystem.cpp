/*
 * Simulates and draws the particles of one emitter. Starting sets how long to emit; each
 * advanceTime then moves the living particles, removes the expired and emits those that have
 * fallen due. Drawing only reads the particles: it places each one by a matrix and takes a small
 * recoloured copy of the texture from a cache that is filled on demand. That cache is dropped when
 * the texture's pixels change or it outgrows its byte budget.
 */
#include "platform/gpu/ParticleSystem.h"

#include "platform/render/BitmapOps.h"
#include "platform/render/CairoCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform {

namespace {

// Sums of sixtieths of a second fall a hair short of whole numbers; do not lose a frame to it.
constexpr double EPSILON = 1e-9;
// Fainter than half a step of an 8-bit channel: drawn, it would change no pixel.
constexpr double INVISIBLE_ALPHA = 0.5 / 255;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

struct ConfigProperty {
    std::string_view name;
    void (*set)(ParticleConfig&, double);
};

constexpr std::array CONFIG_PROPERTIES{
    ConfigProperty{"emitterX", [](ParticleConfig& c, double v) { c.sourcePosition.x = v; }},
    ConfigProperty{"emitterY", [](ParticleConfig& c, double v) { c.sourcePosition.y = v; }},
    ConfigProperty{"emitterXVariance", [](ParticleConfig& c, double v) { c.sourcePositionVariance.x = v; }},
    ConfigProperty{"emitterYVariance", [](ParticleConfig& c, double v) { c.sourcePositionVariance.y = v; }},
    ConfigProperty{"gravityX", [](ParticleConfig& c, double v) { c.gravity.x = v; }},
    ConfigProperty{"gravityY", [](ParticleConfig& c, double v) { c.gravity.y = v; }},
    ConfigProperty{"speed", [](ParticleConfig& c, double v) { c.speed = v; }},
    ConfigProperty{"lifespan", [](ParticleConfig& c, double v) { c.lifespan = v; }},
    ConfigProperty{"maxParticles", [](ParticleConfig& c, double v) { c.maxParticles = int(v); }},
};

ParticleConfig::Color clamped(ParticleConfig::Color c)
{
    auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return {unit(c.red), unit(c.green), unit(c.blue), unit(c.alpha)};
}

} // namespace

// The version is read through the member, since the parameter has been moved from by then; this
// relies on _texture being declared before _drawnTexture.
ParticleSystem::ParticleSystem(ParticleConfig config, Ref<GpuTexture> texture, Random& random)
    : _config(std::move(config)), _texture(std::move(texture)), _random(random), _drawnTexture(_texture->version())
{}

void ParticleSystem::start()
{
    start(_config.duration > 0 ? _config.duration : std::numeric_limits<double>::infinity());
}

// Zero or less emits nothing. Particles already alive stay, and a running emission takes the new
// time instead of adding to it.
void ParticleSystem::start(double seconds)
{
    _emitting = seconds > 0;
    _emitTimeLeft = seconds;
    changed();
}

// The parameter has another name here than in the header, because one called clear would hide the
// method called below.
void ParticleSystem::stop(bool clearToo)
{
    _emitting = false;
    _owed = 0;
    if (clearToo)
        clear();
}

void ParticleSystem::clear()
{
    if (_particles.empty())
        return;
    _particles.clear();
    changed();
}

void ParticleSystem::setTexture(Ref<GpuTexture> texture)
{
    if (texture == _texture)
        return;
    _texture = std::move(texture);
    changed();
}

// Names are matched exactly, case included; those not in the table go to the base class, whose
// answer is returned.
bool ParticleSystem::setProperty(std::string_view name, double value)
{
    for (const auto& p : CONFIG_PROPERTIES) {
        if (p.name == name) {
            p.set(_config, value);
            return true;
        }
    }
    return GpuObject::setProperty(name, value);
}

// Spreads evenly about the base when next() runs from 0 to 1: base 10, variance 2 and a draw of
// 0.75 give 11. A number is drawn even for a variance of 0, so that setting does not shift the
// later draws.
double ParticleSystem::vary(double base, double variance) { return base + variance * (_random.next() * 2 - 1); }

// Both emitter types make the same draws in the same order, including those that only the other
// type uses. Adding, removing or reordering a vary call changes every particle that follows for a
// given random source.
void ParticleSystem::emit()
{
    const ParticleConfig& c = _config;
    Particle p;
    double life = std::max(0.0, vary(c.lifespan, c.lifespanVariance));
    // The steady rate that leads from one value to the other over the life: size 10 to 30 in 2
    // seconds is 10 a second. A life of 0 gives no change instead of a division by zero.
    auto perSecond = [life](double from, double to) { return life > 0 ? (to - from) / life : 0; };
    p.lifespan = life;
    p.startX = c.sourcePosition.x;
    p.startY = c.sourcePosition.y;
    p.x = vary(c.sourcePosition.x, c.sourcePositionVariance.x);
    p.y = vary(c.sourcePosition.y, c.sourcePositionVariance.y);
    double angle = radians(vary(c.angle, c.angleVariance));
    double speed = vary(c.speed, c.speedVariance);
    p.velocityX = std::cos(angle) * speed;
    p.velocityY = std::sin(angle) * speed;
    p.radialAcceleration = vary(c.radialAcceleration, c.radialAccelerationVariance);
    p.tangentialAcceleration = vary(c.tangentialAcceleration, c.tangentialAccelerationVariance);
    p.radius = vary(c.maxRadius, c.maxRadiusVariance);
    p.radiusDelta = perSecond(p.radius, vary(c.minRadius, c.minRadiusVariance));
    p.direction = angle;
    p.directionDelta = radians(vary(c.rotatePerSecond, c.rotatePerSecondVariance));
    if (c.emitterType == ParticleConfig::EmitterType::Radial) {
        p.x = c.sourcePosition.x + std::cos(p.direction) * p.radius;
        p.y = c.sourcePosition.y + std::sin(p.direction) * p.radius;
    }
    auto varyColor = [this](const ParticleConfig::Color& base, const ParticleConfig::Color& v) {
        return clamped(
            {vary(base.red, v.red), vary(base.green, v.green), vary(base.blue, v.blue), vary(base.alpha, v.alpha)});
    };
    p.color = varyColor(c.startColor, c.startColorVariance);
    ParticleConfig::Color end = varyColor(c.finishColor, c.finishColorVariance);
    p.colorDelta = {perSecond(p.color.red, end.red), perSecond(p.color.green, end.green),
                    perSecond(p.color.blue, end.blue), perSecond(p.color.alpha, end.alpha)};
    p.size = std::max(0.0, vary(c.startSize, c.startSizeVariance));
    p.sizeDelta = perSecond(p.size, std::max(0.0, vary(c.finishSize, c.finishSizeVariance)));
    p.rotation = radians(vary(c.rotationStart, c.rotationStartVariance));
    p.rotationDelta = perSecond(p.rotation, radians(vary(c.rotationEnd, c.rotationEndVariance)));
    _particles.push_back(p);
}

// The emitter type, gravity and, for radial emitters, the source position come from the current
// configuration, so changing them also affects particles already alive.
void ParticleSystem::move(Particle& p, double dt) const
{
    const ParticleConfig& c = _config;
    p.age += dt;
    if (c.emitterType == ParticleConfig::EmitterType::Radial) {
        p.direction += p.directionDelta * dt;
        p.radius += p.radiusDelta * dt;
        p.x = c.sourcePosition.x + std::cos(p.direction) * p.radius;
        p.y = c.sourcePosition.y + std::sin(p.direction) * p.radius;
    } else {
        double dx = p.x - p.startX, dy = p.y - p.startY, distance = std::hypot(dx, dy);
        // The unit vector away from the start point. Closer than a hundredth of a pixel it is
        // zero, which avoids dividing by zero and leaves gravity as the only pull.
        double rx = distance > 0.01 ? dx / distance : 0, ry = distance > 0.01 ? dy / distance : 0;
        // The tangential pull is at right angles to the radial one, clockwise on the screen.
        double ax = c.gravity.x + rx * p.radialAcceleration - ry * p.tangentialAcceleration;
        double ay = c.gravity.y + ry * p.radialAcceleration + rx * p.tangentialAcceleration;
        p.velocityX += ax * dt;
        p.velocityY += ay * dt;
        // The velocity is updated first and moves the particle in the same step: from rest,
        // gravity 100 over 0.1 seconds gives speed 10 and a move of 1.
        p.x += p.velocityX * dt;
        p.y += p.velocityY * dt;
    }
    p.color.red += p.colorDelta.red * dt;
    p.color.green += p.colorDelta.green * dt;
    p.color.blue += p.colorDelta.blue * dt;
    p.color.alpha += p.colorDelta.alpha * dt;
    p.size = std::max(0.0, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
}

void ParticleSystem::advanceTime(double seconds)
{
    if (seconds <= 0)
        return;
    // Noted before the removal, so that the step in which the last particle dies still reports a
    // change and it vanishes from the screen.
    bool before = animating();
    for (Particle& p : _particles)
        move(p, seconds);
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifespan - EPSILON; });
    if (_emitting) {
        // A step longer than the time left counts only that part. The fraction carries over: at 50
        // a second, a sixtieth adds 0.833, so the first frame emits nothing and the second, at
        // 1.667, emits one and keeps 0.667.
        _owed += std::min(seconds, _emitTimeLeft) * _config.emissionRate();
        // A particle due while the system is full is dropped, not saved up, so no burst follows
        // when room appears.
        for (; _owed >= 1 - EPSILON; _owed -= 1)
            if (int(_particles.size()) < _config.maxParticles)
                emit();
        _emitTimeLeft -= seconds;
        if (_emitTimeLeft <= EPSILON)
            stop();
    }
    if (before || animating())
        changed();
}

// Applied from right to left: centre the texture on the origin, scale, turn, then move into place.
// The size is the drawn width and the height follows in proportion: a 64x32 texture at size 16 is
// drawn 16x8.
Matrix ParticleSystem::quad(const Particle& p) const
{
    double w = _texture->width(), h = _texture->height();
    double s = p.size / w;
    return Matrix::translation(p.x, p.y) * Matrix::rotation(p.rotation) * Matrix::scaling(s, s) *
           Matrix::translation(-w / 2, -h / 2);
}

Rectangle ParticleSystem::bounds() const
{
    Rectangle all;
    if (_texture->disposed())
        return all;
    Rectangle texel{0, 0, double(_texture->width()), double(_texture->height())};
    for (const Particle& p : _particles)
        all = all.united(quad(p).apply(texel));
    return all;
}

// An upload into the texture does not pass through this object, so the version last drawn is
// compared as well.
bool ParticleSystem::stale() const { return GpuObject::stale() || _texture->version() != _drawnTexture; }

void ParticleSystem::markDrawn()
{
    GpuObject::markDrawn();
    _drawnTexture = _texture->version();
}

void ParticleSystem::drawContent(Canvas& canvas, const Matrix& toCanvas, double alpha)
{
    if (_texture->disposed())
        return;
    DrawStyle style;
    style.blend = _config.blendMode();
    style.sprite = true; // each particle has a size of its own, and it changes
    const double side = std::max(_texture->width(), _texture->height());
    Matrix toTexture;
    for (const Particle& p : _particles) {
        ParticleConfig::Color c = clamped(p.color);
        if (c.alpha <= 0 || p.size <= 0)
            continue;
        style.alpha = alpha * c.alpha;
        if (style.alpha < INVISIBLE_ALPHA)
            continue;
        const Matrix m = toCanvas * quad(p);
        // The longer texture side as it appears on the canvas: 64 pixels at particle size 16 on a
        // canvas scaled by 2 make 32. No corner lies farther than this from the centre, however
        // the particle is turned, so the test below skips nothing visible.
        const double shown = side * std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
        // A spark that has flown off the canvas costs a draw all the same.
        const Point at = toCanvas.apply(Point{p.x, p.y});
        if (at.x + shown < 0 || at.y + shown < 0 || at.x - shown > canvas.width() || at.y - shown > canvas.height())
            continue;
        // The reference must be used before the next call to tinted, which may empty the cache
        // that owns the copy.
        const BitmapData& picture = tinted(c, shown, toTexture);
        canvas.drawBitmap(picture, m * toTexture, style);
    }
}

const BitmapData& ParticleSystem::tinted(const ParticleConfig::Color& color, double shown, Matrix& toTexture)
{
    const BitmapData& texture = _texture->bitmap();
    // Emptied before anything is taken from it, as the base picture below lives in the same cache.
    // The budget is checked only here, so the copies made by one call may exceed it until the
    // next.
    if (&texture != _tintsOf || texture.version() != _tintsVersion || _tintBytes > TINT_BYTES) {
        _tints.clear();
        _shrunk.clear();
        _tintBytes = 0;
        _tintsOf = &texture;
        _tintsVersion = texture.version();
    }
    const int textureSide = std::max(texture.width(), texture.height());
    // Doubles from 8 until it covers the drawn size or reaches 64: 20 shown pixels take 32. The
    // cap at the texture's own side then prevents enlarging.
    int side = TINT_MIN_SIDE;
    while (side < shown && side < TINT_SIDE)
        side *= 2;
    side = std::min(side, textureSide);
    const BitmapData& base = shrunk(side);
    toTexture = Matrix::scaling(double(texture.width()) / base.width(), double(texture.height()) / base.height());
    auto level = [](double channel) { return uint32_t(std::lround(channel * (TINT_LEVELS - 1))); };
    const uint32_t colour = (level(color.red) * TINT_LEVELS + level(color.green)) * TINT_LEVELS + level(color.blue);
    // The side and three levels from 0 to 31 form digits in base 32: side 8 in pure red is 8 *
    // 32768 + 31 * 1024 = 293888. Channels must lie within 0 to 1, or a level would spill into its
    // neighbour's digit. Alpha is left out because the draw style applies it, so a fading particle
    // can keep its copy.
    const uint32_t key = uint32_t(side) * TINT_LEVELS * TINT_LEVELS * TINT_LEVELS + colour;
    if (auto found = _tints.find(key); found != _tints.end())
        return found->second;
    Ref<BitmapData> copy = base.clone();
    const double step = 1.0 / (TINT_LEVELS - 1);
    applyColorTransform(
        *copy, copy->rect(),
        ColorTransform{level(color.red) * step, level(color.green) * step, level(color.blue) * step, 1});
    _tintBytes += copy->byteSize();
    return _tints.emplace(key, std::move(copy)).first->second;
}

const BitmapData& ParticleSystem::shrunk(int side)
{
    if (auto found = _shrunk.find(side); found != _shrunk.end())
        return found->second;
    const BitmapData& texture = _texture->bitmap();
    const double shrink = double(side) / std::max(texture.width(), texture.height());
    // At least one pixel, as a long thin texture would round to nothing: 1024x4 at side 8 has a
    // height of 0.03.
    const int w = std::max(1, int(std::lround(texture.width() * shrink)));
    const int h = std::max(1, int(std::lround(texture.height() * shrink)));
    auto copy = make<BitmapData>(w, h, texture.transparent(), 0);
    {
        // The block ends the canvas before the copy is stored and handed out.
        CairoCanvas canvas(*copy);
        DrawStyle style;
        style.blend = BlendMode::Normal;
        canvas.drawBitmap(texture, Matrix::scaling(double(w) / texture.width(), double(h) / texture.height()), style);
    }
    _tintBytes += copy->byteSize();
    return _shrunk.emplace(side, std::move(copy)).first->second;
}

} // namespace platform
