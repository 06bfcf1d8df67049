#pragma once
// Shows one screen at a time: loads, caches, unloads and destroys screens, relays their
// requests to the engine and carries out calls from one screen into another.

#include "engine/display/Screen.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"

#include <utility>
#include <vector>

namespace com::quorvane::display {

namespace events {
class EngineEvent;
class ScreenEvent;
} // namespace events

class View : public platform::Sprite {
    PLATFORM_CLASS()
public:
    /// Screens by the class they are cached under, in the order they were made.
    using Cache = std::vector<std::pair<const platform::Class*, platform::Ref<Screen>>>;

    View();

    /// The main view's width and height.
    static platform::Point getSize();
    /// The main screen: the screen loaded last by any view as a main screen.
    static Screen* currentScreen();
    static const platform::Class* currentScreenClass();
    static double resizeViewOffset();
    static void setResizeViewOffset(double offset);
    static platform::Point resizeViewRatio();
    static void setResizeViewRatio(platform::Point ratio);

    void loadScreen(const platform::Class* screen = nullptr, const platform::Class* overrideGraphicsClass = nullptr,
                    bool extendingClass = false, platform::Value data = {});
    /// The cached screen of that class, made and cached (not shown) when missing.
    Screen& getScreen(const platform::Class* screen);
    void unloadScreen(const platform::Class* nextScreen = nullptr);
    void removeScreen(const platform::Class* screenClass);
    virtual void destroy(bool destroyStaticScreen = true);

    /// This view's current screen; it stays after an unload until the next load replaces it.
    [[nodiscard]] Screen* shownScreen() const noexcept { return _currentScreen.get(); }
    [[nodiscard]] double screenWidth() const;
    [[nodiscard]] double screenHeight() const;
    [[nodiscard]] const Cache& getAllScreens() const noexcept { return _cache; }

    [[nodiscard]] virtual platform::Record getSavedState() const;
    virtual void loadSavedState(const platform::Record& data);

protected:
    virtual void switchScreen(events::ScreenEvent& e);
    virtual void bubbleEvent(platform::Event& e);

    platform::RefPtr<Screen> _currentScreen;

private:
    [[nodiscard]] Screen* cached(const platform::Class* key) const;
    void cache(const platform::Class* key, Screen& screen);
    Screen& makeScreen(const platform::Class& screen, const platform::Class* overrideGraphicsClass);
    /// The screen of that class cached under the graphic it was loaded with, made when missing.
    Screen& getScreenAs(const platform::Class& screen, const platform::Class& graphics);
    void loadGameScreen(const platform::Class& gameScreen, const platform::Class* overrideGraphicsClass);
    void loadCutScene(const platform::Class& cutSceneClass, const platform::Class* previous);
    void listenTo(Screen& screen);
    void stopListening(Screen& screen);
    void onInvoke(events::EngineEvent& e);

    Cache _cache;
    /// The screen whose lock request this view relayed last without its unlock.
    platform::Weak<Screen> _lockHolder;
};

} // namespace com::quorvane::display
