/*
 * Declares a two-button window whose answer travels in its "destroy" event, the form in which a
 * hosting Hud reads it.
 */
#pragma once
// A confirm window: cancel closes it with nothing, confirm with "exit". Its owner removes it.

#include "engine/utils/GraphicsDesignExtension.h"
#include "engine/utils/SoundKey.h"

#include <optional>

namespace platform {
class MouseEvent;
}

namespace com::quorvane::display {

namespace events {
class EngineEvent;
}

class ResetWindowBase : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    explicit ResetWindowBase(const platform::Class* graphics, std::optional<utils::SoundKey> clickSound = std::nullopt);

    [[nodiscard]] platform::DisplayObject& cancelbtn() const noexcept { return *_cancel; }
    [[nodiscard]] platform::DisplayObject& confirmbtn() const noexcept { return *_confirm; }

protected:
    // Both buttons share this handler; an override replaces the sound as well as the answer unless
    // it calls the base.
    virtual void click(platform::MouseEvent& e);

private:
    void onDestroy(events::EngineEvent& e);

    // Held strongly, so the buttons are still there when onDestroy removes their listeners.
    platform::Ref<platform::DisplayObject> _cancel;
    platform::Ref<platform::DisplayObject> _confirm;
    std::optional<utils::SoundKey> _clickSound;
};

} // namespace com::quorvane::display
