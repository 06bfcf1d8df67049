/*
 * Adds the class objects of both quest engines and the game base to the global class registry;
 * including the header alone registers nothing.
 */
#include "engine/Ventora/VentoraEngineClasses.h"

#include "engine/Ventora/GameBase.h"
#include "engine/Ventora/MobileQuestEngine.h"
#include "engine/Ventora/QuestEngine.h"

namespace com::quorvane::Ventora {

void registerVentoraEngineClasses()
{
    for (const platform::Class* c :
         {&QuestEngine::staticClass(), &MobileQuestEngine::staticClass(), &GameBase::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
}

} // namespace com::quorvane::Ventora
