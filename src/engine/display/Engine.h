#pragma once
// The engine object: it owns the engine view that holds the main view, loads screens into it,
// locks the player's input on the screens' request and ends a game.

#include "engine/display/LockSettings.h"
#include "engine/display/View.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"

#include <functional>
#include <optional>

namespace platform {
class DisplayObject;
class Stage;
} // namespace platform

namespace com::quorvane::display {

namespace events {
class EngineEvent;
}

class Engine : public platform::EventDispatcher {
    PLATFORM_CLASS()
public:
    /// Becomes the instance.
    Engine();

    /// The engine constructed last.
    static Engine* instance();

    void init(View& view);
    [[nodiscard]] platform::Sprite& engineView() const noexcept { return *_engineView; }
    /// The main view given to `init`, or null before it.
    [[nodiscard]] View* mainView() const noexcept { return _view.get(); }

    void loadScreen(const platform::Class* screen = nullptr, const platform::Class* overrideGraphicsClass = nullptr);
    void removeScreen(const platform::Class* screen);
    Screen& getScreen(const platform::Class* screen);

    void setEndGame(std::function<void()> endGameFunc) { _endGame = std::move(endGameFunc); }
    void endGame(platform::Event* e = nullptr);
    /// `endGame` as a listener, for "end_engine" on the main view and on the HUD.
    void onEndGame(platform::Event& e) { endGame(&e); }

    [[nodiscard]] virtual platform::Record getSavedState() const;
    virtual void loadSavedState(const platform::Record& data);

    /// Resizes the instance at once.
    static void resize();
    /// Resizes at once when `delay` is below 0, else after `delay` ms (0: on the next turn).
    static void resize(std::optional<platform::Point> forcedSize, int delay);
    /// Fits a full-screen object to the screen width, centred vertically.
    static void resizeDisplayObject(platform::DisplayObject& obj,
                                    std::optional<platform::Point> forceOriginalSize = std::nullopt);
    static platform::Point getScreenSize(platform::Stage& stage);
    /// Lock settings that leave input alone unless asked.
    static LockSettings deEngine(bool disableEngine = false, bool enableEngine = false)
    {
        return {disableEngine, enableEngine};
    }

    /// Restores the main cursor after a game ends; the hover cursor sets it.
    static void setMainCursorFixer(std::function<void()> fix);

protected:
    virtual void disableEngineView(events::EngineEvent& e);
    virtual void enableEngineView(events::EngineEvent& e);
    virtual void resize(std::optional<platform::Point> forcedSize);
    [[nodiscard]] virtual platform::Point getRawSize(platform::Stage& stage) const;
    static platform::Point getDimensions(platform::Stage& stage);

    platform::RefPtr<View> _view;

private:
    void releaseInput();

    platform::Ref<platform::Sprite> _engineView;
    std::function<void()> _endGame;
};

} // namespace com::quorvane::display
