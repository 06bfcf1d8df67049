#pragma once
// The simulated phone that the play-through tests start the real game on.

#include "platform/runtime/Options.h"

#include <filesystem>

namespace gameplay {

/// An Android phone over the baked assets, storing in `storage`, with a fixed seed.
inline platform::Options phone(const std::filesystem::path& storage, unsigned seed)
{
    platform::Options o;
    o.device = platform::DeviceKind::Android;
    o.dataDir = storage.string();
    o.assetsDir = std::filesystem::path(RQ_FONTS_DIR).parent_path().string();
    o.seed = seed;
    return o;
}

} // namespace gameplay
