#pragma once
// From a solved word to the next step of the game: fireworks, the reward, the door opening,
// the achievement, then the level-solved popup, the tutorial's continuation or the final
// screen. Every step belongs to its room: when the room goes, the steps left are dropped,
// the fireworks removed and the input released.

#include "platform/core/Loop.h"
#include "platform/core/Object.h"

#include <array>
#include <functional>
#include <vector>

namespace platform {
class Class;
class Event;
} // namespace platform

namespace com::quorvane::Ventora {
class InteractiveScreen;
}

namespace Runequay {

class WinSequence : public platform::Object {
public:
    static constexpr int FIREWORKS_NUM = 8;
    static constexpr double FIRST_FIREWORK_MS = 250, LAST_FIREWORK_MS = 900;
    static constexpr double FIREWORKS_SOUND_MS = 500;
    static constexpr double EMIT_MS = 450, FADE_MS = 900;
    static constexpr double DOOR_MS = 1650;
    static constexpr double CHIME_MS = 1350;

    WinSequence(com::quorvane::Ventora::InteractiveScreen& room, const platform::Class& door);

    /// Locks the input and sets every step going.
    void start();
    /// Drops what is left: timers, fireworks, the input lock.
    void end();
    [[nodiscard]] bool running() const noexcept { return _running; }
    /// The fireworks created and not yet removed.
    [[nodiscard]] int liveFireworks() const;

private:
    void launch(int i);
    void removeFirework(int i);
    void doorStep();
    void doorFinished();
    void onRoomDestroyed(platform::Event& e);
    void onPopupClosed(platform::Event& e);
    void after(double ms, std::function<void()> step);
    void releaseInput();
    void finish();

    platform::Weak<com::quorvane::Ventora::InteractiveScreen> _room;
    const platform::Class& _door;
    std::array<bool, FIREWORKS_NUM> _live{};
    std::vector<platform::Loop::TimerId> _timers;
    bool _running = false;
};

} // namespace Runequay
