#pragma once
// A level room with a side puzzle beside its keypad: an order puzzle, a picture puzzle, a wires
// puzzle or a maze. A solved puzzle only changes a prop to show a clue (a maze is read by eye and
// reports nothing); the keypad stays the one way out, and nothing of it is saved.

#include "game/rooms/LevelRoom.h"

namespace Runequay {

struct PuzzleContent;

class PuzzleRoom : public LevelRoom {
    PLATFORM_CLASS()
public:
    /// The row's side content must be one of the side puzzles.
    explicit PuzzleRoom(const LevelRow& row);

    [[nodiscard]] static bool holds(const LevelRow& row);

    /// Called by the wires puzzle once all its lights are on and it has closed.
    void solvedB();
    /// Called by the order or picture puzzle once it is solved and has closed.
    void solvedC();

private:
    static constexpr int SOLVED = 2;
    static constexpr int UP = 3;

    void declareItems() override;
    void openB();

    [[nodiscard]] std::string_view popupKind() const;
    [[nodiscard]] const platform::Class& spot() const;

    const PuzzleContent& _puzzle;
};

} // namespace Runequay
