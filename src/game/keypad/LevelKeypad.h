#pragma once
// The letter keypad of one level room: its row's letters and word on the keypad graphic with
// as many buttons as letters. One registered class per row ("Pu" + room + "Keypad"), each
// building this type from its own row.

#include "game/keypad/Keypad.h"

namespace Runequay {

struct LevelRow;

class LevelKeypad : public Keypad {
    PLATFORM_CLASS()
public:
    LevelKeypad(const LevelRow& row, const platform::Class& keypadClass);

    /// "Pu6btn_GD" to "Pu10btn_GD".
    [[nodiscard]] static std::string graphicName(std::size_t letters);
    /// A fresh list: the base shuffles and so empties what it is given.
    [[nodiscard]] static Code::Settings settings(const LevelRow& row);
    /// The class of that row's keypad, "<popup package>::Pu<Room>Keypad".
    [[nodiscard]] static std::unique_ptr<platform::Class> classFor(const LevelRow& row, std::string package);
};

} // namespace Runequay
