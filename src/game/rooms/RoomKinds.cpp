/*
 * Sorts a level row into a room kind by asking each kind in turn whether the row is its own; the
 * first yes decides, and a row nobody claims becomes a plain LevelRoom. One chain builds the room
 * and the other names its class, so both must keep the same tests in the same order.
 */
#include "game/rooms/RoomKinds.h"

#include "game/kinds/PrinterRoom.h"
#include "game/kinds/PuzzleRoom.h"
#include "game/kinds/SafeRoom.h"
#include "game/registry/LevelRow.h"
#include "game/rooms/LevelRoom.h"
#include "game/rooms/PropRoom.h"
#include "game/rooms/WeatherRoom.h"

namespace Runequay {

namespace {

// The same two variants that WeatherRoom accepts; its constructor throws for any other.
bool hasWeather(const LevelRow& row) { return row.variant == Variant::Rain || row.variant == Variant::Snow; }

} // namespace

platform::Ref<LevelRoom> RoomKinds::make(const LevelRow& row)
{
    if (hasWeather(row))
        return platform::make<WeatherRoom>(row);
    if (PropRoom::hasProps(row))
        return platform::make<PropRoom>(row);
    if (SafeRoom::holds(row))
        return platform::make<SafeRoom>(row);
    if (PrinterRoom::holds(row))
        return platform::make<PrinterRoom>(row);
    if (PuzzleRoom::holds(row))
        return platform::make<PuzzleRoom>(row);
    return platform::make<LevelRoom>(row);
}

const platform::Class& RoomKinds::kindOf(const LevelRow& row)
{
    if (hasWeather(row))
        return WeatherRoom::staticClass();
    if (PropRoom::hasProps(row))
        return PropRoom::staticClass();
    if (SafeRoom::holds(row))
        return SafeRoom::staticClass();
    if (PrinterRoom::holds(row))
        return PrinterRoom::staticClass();
    if (PuzzleRoom::holds(row))
        return PuzzleRoom::staticClass();
    return LevelRoom::staticClass();
}

} // namespace Runequay
