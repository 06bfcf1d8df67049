#pragma once
// A level room with a prop that changes when clicked, or a hotspot that shows a picture: a
// switch, a switch that animates, a lever, a four-click prop, a red button, a mailbox. A prop
// only reveals a clue; the keypad stays the one way out, and nothing of it is saved.

#include "game/rooms/LevelRoom.h"

namespace Runequay {

struct PropContent;

class PropRoom : public LevelRoom {
    PLATFORM_CLASS()
public:
    /// The row's side content must be one of the props.
    explicit PropRoom(const LevelRow& row);

    [[nodiscard]] static bool hasProps(const LevelRow& row);

private:
    static constexpr int BLINK_MS = 200;

    void declareItems() override;
    void declareProp();

    void flip();
    void flipAnimated();
    void pullLever();
    void clickFourTimes(int click);
    void pressRedButton(int click);
    void openMailbox();

    void playSound(int click) const;
    [[nodiscard]] const platform::Class& prop() const;
    [[nodiscard]] const platform::Class& second() const;

    const PropContent& _props;
};

} // namespace Runequay
