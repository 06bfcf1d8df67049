#pragma once
// What the rooms of these kinds share: an item action that runs a member of the room, the
// graphics class of a name, and a room's use item or actor, which must be there.

#include "engine/Ventora/InteractiveScreen.h"
#include "engine/Ventora/UseItem.h"
#include "engine/display/Actor.h"
#include "platform/core/Class.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Runequay::kinds {

/// An action that runs `f`, for `addAction` of a use item.
template <class F> com::quorvane::Ventora::UseItem::Function act(F f)
{
    return [f](std::span<const platform::Value>) {
        f();
        return platform::Value();
    };
}

[[nodiscard]] inline const platform::Class& named(std::string_view name)
{
    return platform::ClassRegistry::global().get(name);
}

/// The room's use item of that graphic; a hook called when it is gone is misuse.
[[nodiscard]] inline com::quorvane::Ventora::UseItem& useItem(const com::quorvane::Ventora::InteractiveScreen& room,
                                                              const platform::Class& graphic)
{
    if (auto* item = dynamic_cast<com::quorvane::Ventora::UseItem*>(room.getItem(&graphic)))
        return *item;
    throw std::logic_error("The room " + room.objectClass().textForm() + " has no use item " + graphic.textForm());
}

[[nodiscard]] inline com::quorvane::display::Actor& actor(const com::quorvane::Ventora::InteractiveScreen& room,
                                                          const platform::Class& graphic)
{
    if (auto* found = room.getActor(&graphic))
        return *found;
    throw std::logic_error("The room " + room.objectClass().textForm() + " has no actor " + graphic.textForm());
}

} // namespace Runequay::kinds
