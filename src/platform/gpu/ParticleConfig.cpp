/*
 * Turns the XML of a particle emitter into a ParticleConfig. Each child of the root is looked up
 * by its lower-cased name in tables that pair names with member pointers, one table for each kind
 * of value; the emitter type and the texture are handled apart. Embedded texture data is decoded
 * from base64 and, when its first bytes look compressed, inflated. Malformed XML, a wrong root or
 * bad texture data throws, so no half-read configuration is returned.
 */
#include "platform/gpu/ParticleConfig.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

namespace platform {

namespace {

using Config = ParticleConfig;

// Pairs an element name with the setting it fills. The member pointer is applied to the
// configuration being read, so another setting of a known kind needs only a table row.
template <class T> struct Field {
    std::string_view element; // lower case
    T Config::*member;
};

constexpr std::array NUMBERS{
    Field<double>{"duration", &Config::duration},
    Field<double>{"particlelifespan", &Config::lifespan},
    Field<double>{"particlelifespanvariance", &Config::lifespanVariance},
    Field<double>{"angle", &Config::angle},
    Field<double>{"anglevariance", &Config::angleVariance},
    Field<double>{"speed", &Config::speed},
    Field<double>{"speedvariance", &Config::speedVariance},
    Field<double>{"radialacceleration", &Config::radialAcceleration},
    Field<double>{"radialaccelvariance", &Config::radialAccelerationVariance},
    Field<double>{"tangentialacceleration", &Config::tangentialAcceleration},
    Field<double>{"tangentialaccelvariance", &Config::tangentialAccelerationVariance},
    Field<double>{"maxradius", &Config::maxRadius},
    Field<double>{"maxradiusvariance", &Config::maxRadiusVariance},
    Field<double>{"minradius", &Config::minRadius},
    Field<double>{"minradiusvariance", &Config::minRadiusVariance},
    Field<double>{"rotatepersecond", &Config::rotatePerSecond},
    Field<double>{"rotatepersecondvariance", &Config::rotatePerSecondVariance},
    Field<double>{"startparticlesize", &Config::startSize},
    Field<double>{"startparticlesizevariance", &Config::startSizeVariance},
    Field<double>{"finishparticlesize", &Config::finishSize},
    Field<double>{"finishparticlesizevariance", &Config::finishSizeVariance},
    Field<double>{"rotationstart", &Config::rotationStart},
    Field<double>{"rotationstartvariance", &Config::rotationStartVariance},
    Field<double>{"rotationend", &Config::rotationEnd},
    Field<double>{"rotationendvariance", &Config::rotationEndVariance},
};

constexpr std::array INTEGERS{
    Field<int>{"maxparticles", &Config::maxParticles},
    Field<int>{"blendfuncsource", &Config::blendSource},
    Field<int>{"blendfuncdestination", &Config::blendDestination},
};

constexpr std::array POINTS{
    Field<Point>{"sourceposition", &Config::sourcePosition},
    Field<Point>{"sourcepositionvariance", &Config::sourcePositionVariance},
    Field<Point>{"gravity", &Config::gravity},
};

constexpr std::array COLORS{
    Field<Config::Color>{"startcolor", &Config::startColor},
    Field<Config::Color>{"startcolorvariance", &Config::startColorVariance},
    Field<Config::Color>{"finishcolor", &Config::finishColor},
    Field<Config::Color>{"finishcolorvariance", &Config::finishColorVariance},
};

// The blend factors that make each mode; anything else draws normally.
constexpr int ONE = 1, ONE_MINUS_SRC_COLOR = 769, DST_COLOR = 774;

std::string lower(std::string_view s)
{
    std::string out(s);
    // The lambda takes unsigned char because std::tolower is undefined for the negative values
    // that a plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

template <class T, std::size_t N> const Field<T>* find(const std::array<Field<T>, N>& table, std::string_view name)
{
    for (const auto& f : table)
        if (f.element == name)
            return &f;
    return nullptr;
}

// Gathers six bits a character and writes three bytes for every four: TWFu gives 19, 22, 5 and 46,
// which join to 0x4D616E, the bytes of Man. White space is skipped and the first = ends the
// reading.
std::vector<uint8_t> fromBase64(std::string_view text)
{
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int count = 0;
    for (char ch : text) {
        int v;
        if (ch >= 'A' && ch <= 'Z')
            v = ch - 'A';
        else if (ch >= 'a' && ch <= 'z')
            v = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9')
            v = ch - '0' + 52;
        else if (ch == '+')
            v = 62;
        else if (ch == '/')
            v = 63;
        else if (ch == '=')
            break;
        else if (std::isspace(static_cast<unsigned char>(ch)))
            continue;
        else
            throw std::runtime_error("Particle texture: not base64 data");
        bits = (bits << 6) | uint32_t(v);
        if (++count == 4) {
            out.push_back(uint8_t(bits >> 16));
            out.push_back(uint8_t(bits >> 8));
            out.push_back(uint8_t(bits));
            bits = 0;
            count = 0;
        }
    }
    // One left-over character carries six bits, too few for a byte.
    if (count == 1)
        throw std::runtime_error("Particle texture: truncated base64 data");
    // Two left-over characters hold 12 bits, the top 8 of them data, hence the shift by 4. Three
    // hold 18, so the first byte sits above 10 bits and the second above 2: TWE= gives Ma.
    if (count >= 2)
        out.push_back(uint8_t(bits >> (count == 2 ? 4 : 10)));
    if (count == 3)
        out.push_back(uint8_t(bits >> 2));
    return out;
}

bool compressed(const std::vector<uint8_t>& d)
{
    if (d.size() < 2)
        return false;
    bool gzip = d[0] == 0x1F && d[1] == 0x8B;
    // The low half of a zlib stream's first byte is 8 for deflate, and its first two bytes, read
    // as one big-endian number, divide by 31: 0x789C is 30876, or 996 times 31. A PNG starts with
    // 0x89, whose low half is 9, so it stays as it is.
    bool zlib = (d[0] & 0x0F) == 8 && ((d[0] << 8) | d[1]) % 31 == 0;
    return gzip || zlib;
}

// gzip and zlib streams alike (the 32 in the window bits asks zlib to tell them apart).
std::vector<uint8_t> inflated(const std::vector<uint8_t>& in)
{
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK)
        throw std::runtime_error("Particle texture: cannot start inflating");
    std::vector<uint8_t> out(std::max<std::size_t>(in.size() * 4, 1024));
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = uInt(in.size());
    int rc = Z_OK;
    // The output pointer is worked out anew each turn because a resize may move the buffer. Input
    // that ends too early makes inflate report Z_BUF_ERROR with nothing left to read, which leaves
    // the loop and throws below.
    while (rc == Z_OK) {
        if (z.total_out == out.size())
            out.resize(out.size() * 2);
        z.next_out = out.data() + z.total_out;
        z.avail_out = uInt(out.size() - z.total_out);
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc == Z_BUF_ERROR && z.avail_in > 0 && z.avail_out == 0)
            rc = Z_OK; // only the output was full
    }
    out.resize(z.total_out);
    // Released before the check, so that damaged data does not leak zlib's state.
    inflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("Particle texture: damaged compressed data");
    return out;
}

} // namespace

// The order decides when several factors match: a destination of ONE adds whatever the source is.
// The defaults 770 and 771 match no test and give Normal.
BlendMode ParticleConfig::blendMode() const
{
    if (blendDestination == ONE)
        return BlendMode::Add;
    if (blendSource == DST_COLOR)
        return BlendMode::Multiply;
    if (blendDestination == ONE_MINUS_SRC_COLOR)
        return BlendMode::Screen;
    return BlendMode::Normal;
}

// For example, 100 particles living 2 seconds each need 50 a second. A life of zero or less gives
// 0 rather than a division by zero.
double ParticleConfig::emissionRate() const { return lifespan > 0 ? maxParticles / lifespan : 0; }

ParticleConfig ParticleConfig::parse(std::string_view xml)
{
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result)
        throw std::runtime_error(std::string("Particle configuration: ") + result.description());
    pugi::xml_node root = doc.document_element();
    if (lower(root.name()) != "particleemitterconfig")
        throw std::runtime_error("Particle configuration: the root is <" + std::string(root.name()) +
                                 ">, not <particleEmitterConfig>");
    ParticleConfig c;
    // A number or integer element without its value attribute leaves the setting as it was. A
    // missing point or colour attribute reads as 0 instead, so a colour without alpha is fully
    // transparent.
    for (pugi::xml_node e : root.children()) {
        std::string name = lower(e.name());
        if (auto* f = find(NUMBERS, name))
            c.*(f->member) = e.attribute("value").as_double(c.*(f->member));
        else if (auto* f = find(INTEGERS, name))
            c.*(f->member) = e.attribute("value").as_int(c.*(f->member));
        else if (auto* f = find(POINTS, name))
            c.*(f->member) = {e.attribute("x").as_double(), e.attribute("y").as_double()};
        else if (auto* f = find(COLORS, name))
            c.*(f->member) = {e.attribute("red").as_double(), e.attribute("green").as_double(),
                              e.attribute("blue").as_double(), e.attribute("alpha").as_double()};
        else if (name == "emittertype")
            c.emitterType = e.attribute("value").as_int() == 1 ? EmitterType::Radial : EmitterType::Gravity;
        else if (name == "texture") {
            c.textureName = e.attribute("name").as_string();
            c.textureData = fromBase64(e.attribute("data").as_string());
            if (compressed(c.textureData))
                c.textureData = inflated(c.textureData);
        }
    }
    return c;
}

} // namespace platform
