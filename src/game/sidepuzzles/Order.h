#pragma once
// A row of buttons that must each show a given frame: the engine's order puzzle with the paid
// picture hint, the opening and closing sounds, and the room's `solvedC` once a solution shows.

#include "engine/Ventora/helpers/OrderPuzzleNew.h"

namespace com::quorvane::display::events {
class EngineEvent;
class ScreenEvent;
} // namespace com::quorvane::display::events

namespace com::quorvane::Ventora::events {
class HelperEvent;
}

namespace Runequay {

class Order : public com::quorvane::Ventora::helpers::OrderPuzzleNew {
    PLATFORM_CLASS()
public:
    Order(const platform::Class* graphicsClass, Solutions solutions, unsigned buttonsNum, unsigned defaultBtnState = 1,
          std::optional<platform::Point> loc = std::nullopt,
          std::optional<com::quorvane::utils::SoundKey> soundEffect = std::nullopt, std::string btnPrefix = "btn");

private:
    void onCreate(com::quorvane::display::events::ScreenEvent& e);
    void onLoaded(com::quorvane::display::events::ScreenEvent& e);
    void onUnloaded(com::quorvane::display::events::ScreenEvent& e);
    void onDone(com::quorvane::Ventora::events::HelperEvent& e);
    void onDestroy(com::quorvane::display::events::EngineEvent& e);
};

} // namespace Runequay
