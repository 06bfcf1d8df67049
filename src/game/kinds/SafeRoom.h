#pragma once
// A level room with a number safe beside its keypad. Opening the safe shows a clue, or in a
// safe-clue room a picture to tap open as often as the player likes; the keypad stays the one
// way out, and nothing of the safe is saved.

#include "game/rooms/LevelRoom.h"

namespace Runequay {

struct SafeContent;

class SafeRoom : public LevelRoom {
    PLATFORM_CLASS()
public:
    /// The row's side content must be a number safe.
    explicit SafeRoom(const LevelRow& row);

    [[nodiscard]] static bool holds(const LevelRow& row);

    /// Called by the safe popup once its wheels show the code and it has closed.
    void solvedB();

private:
    static constexpr int OPEN = 2;
    static constexpr int OPENED = 3;

    void declareItems() override;
    void openB();
    void openC();

    [[nodiscard]] bool showsClue() const;
    [[nodiscard]] const platform::Class& safe() const;

    const SafeContent& _safe;
};

} // namespace Runequay
