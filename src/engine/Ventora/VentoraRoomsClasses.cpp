/*
 * Adds the interactive screen and the item classes it works with to the global class registry.
 * SingleClickItem sits in the nested items namespace, hence its qualified name in the list.
 */
#include "engine/Ventora/VentoraRoomsClasses.h"

#include "engine/Ventora/InteractiveScreen.h"
#include "engine/Ventora/Item.h"
#include "engine/Ventora/LookItem.h"
#include "engine/Ventora/PickupItem.h"
#include "engine/Ventora/UseItem.h"
#include "engine/Ventora/items/SingleClickItem.h"

namespace com::quorvane::Ventora {

void registerVentoraRoomsClasses()
{
    for (const platform::Class* c :
         {&InteractiveScreen::staticClass(), &Item::staticClass(), &UseItem::staticClass(), &LookItem::staticClass(),
          &PickupItem::staticClass(), &items::SingleClickItem::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
}

} // namespace com::quorvane::Ventora
