#pragma once
// The one heads-up overlay: an open button that hosts the game's panels, one above another,
// and the end of a game when a panel closes with "exit".

#include "engine/utils/GraphicsDesignExtension.h"

#include <string_view>

namespace platform {
class MouseEvent;
}

namespace com::quorvane::display {

namespace events {
class EngineEvent;
}

class Hud : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    /// The initiating object of the "destroy" that tells a closed panel from the end of the HUD.
    static constexpr std::string_view CLOSED_SETTINGS = "com.quorvane.display.Hud.CLOSED_SETTINGS";

    Hud(const platform::Class* graphicsClass, const platform::Class* settingsClass);

    /// Opens a panel in the latest HUD; nothing without one.
    static void createSettings(const platform::Class* settingsClass = nullptr);
    /// Before any HUD exists the change waits one turn, then throws "Hud was not created".
    static void show();
    static void hide();
    /// Before any HUD exists the call waits one turn, then is dropped.
    static void resize(double stageHeight, double offset);
    /// The HUD constructed last; kept after it is destroyed.
    [[nodiscard]] static Hud* reference();

    /// Opens a panel of that class, or of the HUD's own settings class, above any open one.
    void openSettings(const platform::Class* settingsClass = nullptr);
    /// Sends "destroy" carrying the hover class; removing the HUD is the owner's work.
    void destroy();
    [[nodiscard]] platform::DisplayObject& open() const noexcept { return *_open; }

protected:
    static void alterVisibility(bool val, platform::DisplayObject* element = nullptr);
    void setHover(const platform::Class* hover);
    /// Undoes the view's scaling; subclasses place their parts after calling it.
    virtual void resizeHud(double stageHeight, double offset);

private:
    static void alterVisibilityLater(bool val);
    void onOpenClick(platform::MouseEvent& e);
    void onPanelDestroy(events::EngineEvent& e);
    void onEndEngine(events::EngineEvent& e);
    void listenToOpen(bool on);

    platform::Ref<platform::DisplayObject> _open;
    const platform::Class* _settingsClass;
    const platform::Class* _hover = nullptr;
    // Panels hosted now: the save file is cleared on "end_engine" while any is open.
    int _openPanels = 0;
    bool _exiting = false;
};

} // namespace com::quorvane::display
