#pragma once
// A drawn animation played once to its last frame before the engine starts, optionally with a
// skip button. It announces its end with "destroy" and leaves its removal to its owner.

#include "engine/utils/GraphicsDesignExtension.h"
#include "platform/geom/Point.h"

#include <optional>

namespace platform {
class MouseEvent;
}

namespace com::quorvane::display {

class Intro : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    Intro(const platform::Class* graphicsClass, const platform::Class* skip,
          std::optional<platform::Point> loc = std::nullopt, std::optional<platform::Point> scale = std::nullopt);

    /// The clip played: the graphic itself when it has frames, else its "anim".
    [[nodiscard]] platform::MovieClip& anim() const noexcept { return *_anim; }
    /// The skip button, or null.
    [[nodiscard]] utils::GraphicsDesignExtension* skip() const noexcept { return _skip.get(); }

private:
    void onFrame(platform::Event& e);
    void onSkip(platform::MouseEvent& e);
    void end();

    platform::RefPtr<platform::MovieClip> _anim;
    platform::RefPtr<utils::GraphicsDesignExtension> _skip;
};

} // namespace com::quorvane::display
