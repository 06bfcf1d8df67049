/*
 * Walks the level table and adds a keypad class and a room class per level to the global registry,
 * under package names built from the row. roomClass() runs that registration before its own
 * lookup, so callers need no set-up call.
 */
#include "game/rooms/LevelRooms.h"

#include "game/keypad/LevelKeypad.h"
#include "game/registry/LevelTable.h"
#include "game/rooms/LevelRoom.h"

#include <stdexcept>

namespace Runequay {

namespace {

std::string_view packageLetter(const LevelRow& row) { return row.package == Package::A ? "A" : "B"; }

} // namespace

std::string LevelRooms::roomPackage(const LevelRow& row) { return "Runequay::rooms" + std::string(packageLetter(row)); }

std::string LevelRooms::popupPackage(const LevelRow& row)
{
    return "Runequay::popups" + std::string(packageLetter(row));
}

void LevelRooms::registerClasses()
{
    platform::ClassRegistry& registry = platform::ClassRegistry::global();
    for (const LevelRow& row : LevelTable::rows()) {
        if (row.level == 0)
            continue;
        // The room is added after its keypad, so finding the room means that both are there.
        if (registry.find(roomPackage(row) + "::" + std::string(row.room)))
            continue;
        registry.add(LevelKeypad::classFor(row, popupPackage(row)));
        registry.add(LevelRoom::classFor(row, roomPackage(row)));
    }
}

const platform::Class& LevelRooms::roomClass(unsigned level)
{
    // Level 0 has no class here, as registerClasses() skips its row.
    if (level == 0)
        throw std::out_of_range("Level 0 is the tutorial room, not a level room");
    const LevelRow& row = LevelTable::row(level);
    registerClasses();
    return platform::ClassRegistry::global().get(roomPackage(row) + "::" + std::string(row.room));
}

} // namespace Runequay
