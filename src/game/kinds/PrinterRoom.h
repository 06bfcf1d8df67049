#pragma once
// A level room whose clue is a printout: a code box beside the keypad and a printer standing
// idle. Opening the box sets the printer printing; from then on a tap on it shows the printout.
// One room also holds a picture puzzle. The keypad stays the one way out; nothing is saved.

#include "game/rooms/LevelRoom.h"

namespace Runequay {

struct PrinterContent;

class PrinterRoom : public LevelRoom {
    PLATFORM_CLASS()
public:
    /// The row's side content must be a printer.
    explicit PrinterRoom(const LevelRow& row);

    [[nodiscard]] static bool holds(const LevelRow& row);

    /// Called by the code box's popup once it is solved and has closed.
    void solvedB();
    /// Called by the picture puzzle once the picture is whole and the puzzle has closed.
    void solvedC();

private:
    static constexpr int PRINTING = 2;
    static constexpr int PRINTED = 3;

    void declareItems() override;
    /// The actions are lettered in the order the room declares them: the code box, the picture
    /// puzzle where there is one, the printout.
    void openB();
    void openC();
    void openD();

    [[nodiscard]] const platform::Class& printer() const;

    const PrinterContent& _printer;
};

} // namespace Runequay
