/*
 * Builds the keypad from row 0 of the level table: the word's letter count picks the graphic, and
 * the same row gives the settings.
 */
#include "game/tutorial/TutorialKeypad.h"

#include "game/keypad/LevelKeypad.h"
#include "game/registry/LevelTable.h"

namespace Runequay {

TutorialKeypad::TutorialKeypad()
    : Keypad(&platform::ClassRegistry::global().get(LevelKeypad::graphicName(LevelTable::row(0).letters.size())), {},
             LevelKeypad::settings(LevelTable::row(0)), 1, "btn", std::nullopt, "letter", &staticClass())
{}

PLATFORM_DEFINE_CLASS(TutorialKeypad, "Runequay::tutorial::TutorialKeypad", Keypad::staticClass())

} // namespace Runequay
