/*
 * Enters the quest view and the three popup classes in the global class registry; the list holds
 * addresses of the class objects, so nothing is instantiated.
 */
#include "engine/Ventora/VentoraPopupClasses.h"

#include "engine/Ventora/PopupExtension.h"
#include "engine/Ventora/PopupMirror.h"
#include "engine/Ventora/PopupScreen.h"
#include "engine/Ventora/QuestView.h"

namespace com::quorvane::Ventora {

void registerVentoraPopupClasses()
{
    for (const platform::Class* c : {&QuestView::staticClass(), &PopupScreen::staticClass(),
                                     &PopupExtension::staticClass(), &PopupMirror::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
}

} // namespace com::quorvane::Ventora
