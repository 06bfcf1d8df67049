#pragma once
// A maze read by eye: a framed picture with the paid picture hint, and nothing to solve.

#include "engine/Ventora/PopupExtension.h"

namespace com::quorvane::display::events {
class EngineEvent;
class ScreenEvent;
} // namespace com::quorvane::display::events

namespace Runequay {

class Maze : public com::quorvane::Ventora::PopupExtension {
    PLATFORM_CLASS()
public:
    explicit Maze(const platform::Class* graphicsClass);

private:
    void onCreate(com::quorvane::display::events::ScreenEvent& e);
    void onDestroy(com::quorvane::display::events::EngineEvent& e);
};

} // namespace Runequay
