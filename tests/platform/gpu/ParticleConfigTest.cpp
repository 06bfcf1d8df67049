/*
 * Checks how ParticleConfig::parse turns an emitter's XML into plain fields, and how blendMode and
 * emissionRate derive values from them. The texture tests wrap one known picture in several
 * encodings and expect the same bytes out of each. Input that is not a configuration, or whose
 * texture cannot be unpacked, has to end in std::runtime_error instead of a half-filled result.
 */
#include "platform/gpu/ParticleConfig.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

const std::string PICTURE = "\x89PNG\r\n\x1a\nsmall picture";

// The data goes into the attribute unescaped, which works because base64 has no quotes, ampersands
// or angle brackets.
std::string withTexture(const std::string& data)
{
    return "<particleEmitterConfig><texture name=\"snow.png\" data=\"" + data + "\"/></particleEmitterConfig>";
}

} // namespace

TEST(ParticleConfig, ReadsEachKindOfSetting)
{
    auto c = ParticleConfig::parse(R"(<?xml version="1.0"?>
<particleEmitterConfig>
  <emitterType value="1"/>
  <maxParticles value="250"/>
  <duration value="1.5"/>
  <sourcePosition x="160.5" y="-20"/>
  <sourcePositionVariance x="640" y="0"/>
  <particleLifeSpan value="3"/>
  <particleLifespanVariance value="0.5"/>
  <angle value="270"/>
  <gravity x="0" y="98"/>
  <radialAccelVariance value="7"/>
  <startColor red="1" green="0.5" blue="0.25" alpha="0.75"/>
  <finishColorVariance red="0" green="0" blue="0.1" alpha="0"/>
  <FinishParticleSizeVariance value="4"/>
  <rotatePerSecond value="-45"/>
  <blendFuncSource value="1"/>
  <blendFuncDestination value="1"/>
  <yCoordFlipped value="1"/>
</particleEmitterConfig>)");
    EXPECT_EQ(c.emitterType, ParticleConfig::EmitterType::Radial);
    EXPECT_EQ(c.maxParticles, 250);
    EXPECT_EQ(c.duration, 1.5);
    EXPECT_EQ(c.sourcePosition, (Point{160.5, -20}));
    EXPECT_EQ(c.sourcePositionVariance, (Point{640, 0}));
    EXPECT_EQ(c.lifespan, 3);
    EXPECT_EQ(c.lifespanVariance, 0.5);
    EXPECT_EQ(c.angle, 270);
    EXPECT_EQ(c.gravity, (Point{0, 98}));
    EXPECT_EQ(c.radialAccelerationVariance, 7);
    EXPECT_EQ(c.startColor, (ParticleConfig::Color{1, 0.5, 0.25, 0.75}));
    EXPECT_EQ(c.finishColorVariance, (ParticleConfig::Color{0, 0, 0.1, 0}));
    EXPECT_EQ(c.finishSizeVariance, 4) << "names match without regard to case";
    EXPECT_EQ(c.rotatePerSecond, -45);
    // The rate is the maximum over the mean lifespan, about 83.3 a second here; the lifespan
    // variance of 0.5 plays no part.
    EXPECT_EQ(c.emissionRate(), 250 / 3.0);
    EXPECT_EQ(c.blendMode(), BlendMode::Add);
    // A configuration without a texture element is accepted and leaves the data empty.
    EXPECT_TRUE(c.textureData.empty());
}

TEST(ParticleConfig, BlendFactorsChooseTheMode)
{
    struct Case {
        int source, destination;
        BlendMode mode;
    };
    // Neither factor decides alone: 771 as destination gives Normal after 770 or 1, but Multiply
    // after 774.
    for (Case k : {Case{770, 771, BlendMode::Normal}, Case{1, 771, BlendMode::Normal}, Case{770, 1, BlendMode::Add},
                   Case{1, 1, BlendMode::Add}, Case{774, 0, BlendMode::Multiply}, Case{774, 771, BlendMode::Multiply},
                   Case{1, 769, BlendMode::Screen}}) {
        // The fields are set directly, so blendMode is tested without the parser.
        ParticleConfig c;
        c.blendSource = k.source;
        c.blendDestination = k.destination;
        EXPECT_EQ(c.blendMode(), k.mode) << k.source << "/" << k.destination;
    }
}

TEST(ParticleConfig, UnpacksAnEmbeddedTexture)
{
    struct Case {
        const char* name;
        const char* base64;
    };
    // Nothing in the XML names the compression, so the parser has to tell the forms apart from the
    // decoded bytes. The last case breaks the base64 with a newline and spaces, which must be
    // skipped.
    for (Case k : {Case{"plain", "iVBORw0KGgpzbWFsbCBwaWN0dXJl"},
                   Case{"gzip", "H4sIAAAAAAACA+sM8HPn5ZLiKs5NzMlRKMhMLiktSgUADij0qhUAAAA="},
                   Case{"zlib", "eJzrDPBz5+WS4irOTczJUSjITC4pLUoFAEP4Bt8="},
                   Case{"wrapped lines", "iVBORw0KGgpz\n  bWFsbCBwaWN0dXJl"}}) {
        auto c = ParticleConfig::parse(withTexture(k.base64));
        EXPECT_EQ(c.textureName, "snow.png") << k.name;
        EXPECT_EQ(std::string(c.textureData.begin(), c.textureData.end()), PICTURE) << k.name;
    }
    // A name without data is valid too: the name is kept and the data stays empty.
    auto named = ParticleConfig::parse("<particleEmitterConfig><texture name=\"rain.png\"/></particleEmitterConfig>");
    EXPECT_EQ(named.textureName, "rain.png");
    EXPECT_TRUE(named.textureData.empty());
}

TEST(ParticleConfig, RefusesWhatIsNotAConfiguration)
{
    for (const char* bad : {
             "<particleEmitterConfig><angle value=\"1\"></particleEmitterConfig>", // not well formed
             "<emitter><angle value=\"1\"/></emitter>",                            // another document
             "",                                                                   // nothing
         })
        EXPECT_THROW((void)ParticleConfig::parse(bad), std::runtime_error) << bad;
    // The base64 itself is well formed here, so the error has to come from the decompression,
    // which runs out of input.
    EXPECT_THROW((void)ParticleConfig::parse(withTexture("H4sIAAAAAAACA+sM8HPn5ZLiKs5NzMlRKMhMLiktSgUADig=")),
                 std::runtime_error)
        << "cut-off gzip";
    // White space inside the data is skipped, but a character outside the alphabet must be
    // refused, not dropped.
    EXPECT_THROW((void)ParticleConfig::parse(withTexture("iVBOR*w0KGgo")), std::runtime_error) << "not base64";
}
