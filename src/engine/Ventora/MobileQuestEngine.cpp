/*
 * Derives the raw screen size from the stage's dimensions and the way it is turned; getRawSize()
 * swaps the sides whenever isPortraitView() says so.
 */
#include "engine/Ventora/MobileQuestEngine.h"

#include "platform/device/Device.h"
#include "platform/runtime/Platform.h"

#include <utility>

namespace com::quorvane::Ventora {

PLATFORM_DEFINE_CLASS(MobileQuestEngine, "com.quorvane.Ventora::MobileQuestEngine", QuestEngine::staticClass())

namespace {

// An orientation other than these two names counts as turned sideways.
bool upright()
{
    const std::string& orientation = platform::Platform::current().device().stageOrientation();
    return orientation == "default" || orientation == "upsideDown";
}

} // namespace

bool MobileQuestEngine::isPortraitView(platform::Stage& stage, std::optional<platform::Point> size)
{
    platform::Point p = size.value_or(getDimensions(stage));
    if (upright())
        std::swap(p.x, p.y);
    return p.x < p.y;
}

platform::Point MobileQuestEngine::getRawSize(platform::Stage& stage) const
{
    platform::Point p = getDimensions(stage);
    // Upright, 800 by 480 is compared as 480 by 800 and so gets swapped, while 480 by 800 is left
    // alone: both give 480 by 800.
    if (isPortraitView(stage, p))
        std::swap(p.x, p.y);
    return p;
}

} // namespace com::quorvane::Ventora
