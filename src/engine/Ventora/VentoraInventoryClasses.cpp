/*
 * Feeds the class objects of the inventory, its item kinds and the draggable item to the global
 * class registry in one loop. A further class needs both its include and an entry in the list.
 */
#include "engine/Ventora/VentoraInventoryClasses.h"

#include "engine/Ventora/DraggableItem.h"
#include "engine/Ventora/InvClickItem.h"
#include "engine/Ventora/InvLookItem.h"
#include "engine/Ventora/InvNavItem.h"
#include "engine/Ventora/InvUseItem.h"
#include "engine/Ventora/Inventory.h"
#include "engine/Ventora/InventoryItem.h"

namespace com::quorvane::Ventora {

void registerVentoraInventoryClasses()
{
    for (const platform::Class* c :
         {&Inventory::staticClass(), &InventoryItem::staticClass(), &InvLookItem::staticClass(),
          &InvNavItem::staticClass(), &InvClickItem::staticClass(), &InvUseItem::staticClass(),
          &DraggableItem::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
}

} // namespace com::quorvane::Ventora
