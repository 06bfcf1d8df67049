#pragma once
// A screen of connectors, typically a map of places, that can fade in connectors which have just
// become available and then send the player back to the screen it was called from.

#include "engine/display/GameScreen.h"
#include "engine/display/ScreenConnector.h"

#include <vector>

namespace com::quorvane::display {

class NavScreen : public GameScreen {
    PLATFORM_CLASS()
public:
    NavScreen(const platform::Class* graphicsClass, std::vector<ScreenConnector::Setup> connectors,
              const platform::Class* hover = nullptr);

    /// Fades in the connector to that screen and then switches to getBackTo.
    void revealPart(const platform::Class& revealed, const platform::Class* getBackTo);
    /// Fades in all of them together; the first one's connector decides the end.
    void revealPart(const std::vector<const platform::Class*>& revealed, const platform::Class* getBackTo);
    /// A class or a list of classes (or their names), as a call by name gives them.
    void revealPart(const platform::Value& revealed, const platform::Class* getBackTo);

protected:
    void setRevealSound(const platform::Class* sound) { _sound = sound; }
    void disableConnectors();
    void enableConnectors();

private:
    static constexpr double SPEED = 0.03;
    static constexpr unsigned BACK_DELAY_MS = 900;

    void reveal(std::vector<ScreenConnector*> connectors, const platform::Class* getBackTo);
    void revealStep(platform::Event& e);
    void goBack();
    void onDestroy(platform::Event& e);

    std::vector<platform::Weak<ScreenConnector>> _revealed;
    const platform::Class* _getBackTo = nullptr;
    platform::RefPtr<ScreenConnector> _checker;
    const platform::Class* _sound = nullptr;
};

} // namespace com::quorvane::display
