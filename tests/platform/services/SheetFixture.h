#pragma once
// A headless phone for the system's own sheets: drawn with the game's fonts, so that a picture
// of it shows what a player would see, and able to start offline.

#include "platform/display/ImageFile.h"
#include "platform/runtime/Fixture.h"
#include "platform/runtime/Platform.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace platform::testing {

inline Options sheetOptions(DeviceKind kind, bool offline = false)
{
    Options o = fixtureOptions();
    o.device = kind;
    o.offline = offline;
    // The game's own application directory holds the bundled fonts.
    o.assetsDir = std::filesystem::path(RQ_FONTS_DIR).parent_path().string();
    return o;
}

inline std::unique_ptr<Platform> startPhone(DeviceKind kind, bool offline = false)
{
    auto p = std::make_unique<Platform>(sheetOptions(kind, offline), Platform::Screen::Headless);
    p->loop().setRethrow(true);
    return p;
}

/// With RQ_SHEET_SHOTS set, keeps a picture of the screen in the temporary folder to look at.
inline void keepShot(Platform& p, const std::string& name)
{
    if (std::getenv("RQ_SHEET_SHOTS"))
        savePngFile(*p.screenshot(), std::filesystem::temp_directory_path() / ("rq-sheet-" + name + ".png"));
}

} // namespace platform::testing
