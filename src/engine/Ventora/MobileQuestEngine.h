#pragma once
// The engine object on a phone: the screen size follows the way the stage is turned.

#include "engine/Ventora/QuestEngine.h"

#include <optional>

namespace com::quorvane::Ventora {

class MobileQuestEngine : public QuestEngine {
    PLATFORM_CLASS()
public:
    /// Whether the screen, as the stage is turned now, is taller than wide.
    static bool isPortraitView(platform::Stage& stage, std::optional<platform::Point> size = std::nullopt);

protected:
    /// The larger side first unless the stage is turned upright.
    [[nodiscard]] platform::Point getRawSize(platform::Stage& stage) const override;
};

} // namespace com::quorvane::Ventora
