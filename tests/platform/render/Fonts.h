#pragma once
// The font files that tests draw with: the application's own, baked beside the tests.

#include "platform/render/TextEngine.h"

#include <filesystem>
#include <memory>

namespace platform::test {

inline std::filesystem::path fontFolder() { return RQ_FONTS_DIR; }

/// One engine for the whole test program: reading the folder takes a moment.
inline std::shared_ptr<const TextEngine> textEngine()
{
    static auto engine = std::make_shared<const TextEngine>(fontFolder());
    return engine;
}

} // namespace platform::test
