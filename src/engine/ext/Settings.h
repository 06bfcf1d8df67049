#pragma once
// A panel with a close button that lives above the GPU layer, closes on the Back key and can
// host a confirm window; its "destroy" may name the next panel to open.

#include "engine/utils/GraphicsDesignExtension.h"

namespace platform {
class KeyboardEvent;
class MouseEvent;
} // namespace platform

namespace com::quorvane::display::events {
class EngineEvent;
}

namespace com::quorvane::ext {

class Settings : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    explicit Settings(const platform::Class* graphicsClass);

    /// Dispatches "destroy" with `nextSettings` (null when none) as its initiating object.
    void destroy(const platform::Class* nextSettings = nullptr);
    [[nodiscard]] platform::DisplayObject& closebtn() const noexcept { return *_closebtn; }

protected:
    virtual void disableButtons();
    virtual void enableButtons();
    /// Opens a confirm window inside the panel; a confirmed one ends the panel with "exit".
    void createReset(const platform::Class* resetWindowClass);

private:
    void close();
    void onClose(platform::MouseEvent& e);
    void onFirstStage(platform::Event& e);
    void onKey(platform::KeyboardEvent& e);
    void onResetDestroy(display::events::EngineEvent& e);

    platform::Ref<platform::DisplayObject> _closebtn;
};

} // namespace com::quorvane::ext
