#pragma once
// Makes the 200 level rooms and their keypads findable by name, one class each, from the rows
// of the level table: rooms under "Runequay::roomsA" or "Runequay::roomsB", keypads under
// "Runequay::popupsA" or "Runequay::popupsB", after the row's content package.

#include "platform/core/Class.h"

#include <string>

namespace Runequay {

struct LevelRow;

class LevelRooms {
public:
    LevelRooms() = delete;

    /// Registers every level's room and keypad class; later calls change nothing.
    static void registerClasses();
    /// The room class of a level from 1 to 200, registered first when needed.
    [[nodiscard]] static const platform::Class& roomClass(unsigned level);
    [[nodiscard]] static std::string roomPackage(const LevelRow& row);
    [[nodiscard]] static std::string popupPackage(const LevelRow& row);
};

} // namespace Runequay
