#pragma once
// The tutorial on the quay, level 0: a speech bubble guides four taps. The cover hides a green
// button, then the keypad; once the door has opened, the cover leads on to level 1. The registry
// sends "complete" instead of opening the level-solved popup, and the room goes on by itself.

#include "game/rooms/InteractiveScreenGpu.h"

namespace com::quorvane::Ventora {
class UseItem;
}

namespace Runequay {

class TutorialRoom : public InteractiveScreenGpu {
    PLATFORM_CLASS()
public:
    /// The bubble's frames, one message each.
    enum Message { WELCOME = 1, PRESS_BUTTON, COVER_AGAIN, TYPE_WORD, SOLVED, GO_ON };

    TutorialRoom();

    /// Called by name by the keypad once the word is typed.
    void solvedA();

private:
    using Step = void (TutorialRoom::*)();

    void create(platform::Event& e);
    void onComplete(platform::Event& e);
    void stepA();
    void stepB();
    void stepC();
    void stepD();
    void say(Message message);
    /// The item's one action from now on.
    void onTap(com::quorvane::Ventora::UseItem& item, Step step);
    [[nodiscard]] com::quorvane::Ventora::UseItem& cover() const;
};

} // namespace Runequay
