#pragma once
// A headless platform over the test graphics whose storage is a fresh folder of its own.

#include "engine/support/TempAssetDir.h"
#include "platform/runtime/Fixture.h"
#include "platform/runtime/Platform.h"

namespace enginetest {

class HeadlessPlatform {
public:
    explicit HeadlessPlatform(platform::DeviceKind kind = platform::DeviceKind::Desktop)
        : platform(options(storage, kind), platform::Platform::Screen::Headless)
    {}

    TempAssetDir storage;
    platform::Platform platform;

private:
    static platform::Options options(const TempAssetDir& storage, platform::DeviceKind kind)
    {
        platform::Options o = platform::testing::fixtureOptions();
        o.device = kind;
        o.dataDir = storage.path().string();
        return o;
    }
};

} // namespace enginetest
