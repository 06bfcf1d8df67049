#pragma once
// The two paid assists of a keypad: it charges through the registry and, once paid, tells the
// keypad; with too few diamonds it opens the shop instead.

#include "engine/utils/GraphicsDesignExtension.h"
#include "platform/core/Ref.h"

namespace platform {
class MouseEvent;
}

namespace Runequay {

class AssistPanel : public com::quorvane::utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    static constexpr double DIMMED = 0.4;

    AssistPanel();

    void disableElimination();
    void enableElimination();
    void disableRevealing();
    void enableRevealing();

private:
    void onClick(platform::MouseEvent& e);
    void switchButton(platform::DisplayObject& button, bool on);

    platform::Ref<platform::DisplayObject> _eliminate;
    platform::Ref<platform::DisplayObject> _reveal;
};

} // namespace Runequay
