/*
 * Passes the class objects of Dialog, DialogBtn and PicContainer to the global class registry, in
 * list order, whenever the function is called.
 */
#include "engine/Ventora/VentoraDialogClasses.h"

#include "engine/Ventora/Dialog.h"
#include "engine/Ventora/DialogBtn.h"
#include "engine/Ventora/PicContainer.h"

namespace com::quorvane::Ventora {

void registerVentoraDialogClasses()
{
    for (const platform::Class* c : {&Dialog::staticClass(), &DialogBtn::staticClass(), &PicContainer::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
}

} // namespace com::quorvane::Ventora
