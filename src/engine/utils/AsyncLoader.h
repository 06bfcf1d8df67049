#pragma once
// The application's one busy animation, shown in the middle of the screen above everything
// while the game waits. Shown and hidden through statics that take effect on the next turn.

#include "engine/utils/GraphicsDesignExtension.h"
#include "platform/geom/Point.h"

#include <optional>

namespace platform {
class Stage;
}

namespace com::quorvane::utils {

class AsyncLoader : public GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    explicit AsyncLoader(const platform::Class* graphicsClass = nullptr);
    explicit AsyncLoader(const platform::Value& graphicsClass);

    /// Makes a new animation; an earlier one is no longer shown or hidden by these statics.
    static void init(const platform::Class& graphicsClass, platform::Stage& stage);
    static void show(std::optional<platform::Point> offset = std::nullopt);
    static void hide();

private:
    void centre();
};

} // namespace com::quorvane::utils
