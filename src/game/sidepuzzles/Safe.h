#pragma once
// A number safe: the engine's wheel lock with the paid picture hint, the opening and closing
// sounds, the wheels shown red after a wrong code, and the room's `solvedB` once the code shows.

#include "engine/Ventora/helpers/Padlock.h"
#include "platform/core/Loop.h"

#include <cstdint>

namespace com::quorvane::display::events {
class EngineEvent;
class ScreenEvent;
} // namespace com::quorvane::display::events

namespace com::quorvane::Ventora::events {
class HelperEvent;
}

namespace Runequay {

class Safe : public com::quorvane::Ventora::helpers::Padlock {
    PLATFORM_CLASS()
public:
    using Code = com::quorvane::Ventora::helpers::Code;

    static constexpr uint32_t COLOR_REG = 0x00FF00;
    static constexpr uint32_t COLOR_WRONG = 0xFF0000;
    static constexpr unsigned COLOR_DELAY = 300;

    /// No sounds mapping steps every wheel with "safe_click".
    explicit Safe(const platform::Class* graphicsClass, Code::Sounds soundsMapping = {},
                  std::optional<Code::Settings> coderSettingsOverride = std::nullopt, unsigned defaultState = 1,
                  std::string btnPrefix = "txt");

private:
    void onCreate(com::quorvane::display::events::ScreenEvent& e);
    void onLoaded(com::quorvane::display::events::ScreenEvent& e);
    void onUnloaded(com::quorvane::display::events::ScreenEvent& e);
    void onDone(com::quorvane::Ventora::events::HelperEvent& e);
    void onLose(com::quorvane::Ventora::events::HelperEvent& e);
    void onDestroy(com::quorvane::display::events::EngineEvent& e);
    void listenForResult(bool on);

    platform::Loop::TimerId _redTimer = 0;
};

} // namespace Runequay
