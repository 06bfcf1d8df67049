/*
 * Adds the two panel classes to the global registry, so that other code can look them up by name.
 */
#include "game/panels/PanelClasses.h"

#include "game/panels/HintSettings.h"
#include "game/panels/LangSettings.h"

namespace Runequay {

void registerPanelClasses()
{
    for (const platform::Class* c : {&HintSettings::staticClass(), &LangSettings::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
}

} // namespace Runequay
