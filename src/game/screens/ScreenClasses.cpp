/*
 * Adds the six screen classes to the global registry, where Purchasescreen::open looks for the
 * shop; registration therefore has to come before the first opening.
 */
#include "game/screens/ScreenClasses.h"

#include "game/screens/Finalscreen.h"
#include "game/screens/Levelselect.h"
#include "game/screens/Moregamesscreen.h"
#include "game/screens/Purchasescreen.h"

namespace Runequay {

void registerScreenClasses()
{
    for (const platform::Class* c :
         {&Purchasescreen::staticClass(), &LevelselectBase::staticClass(), &Levelselect::staticClass(),
          &FinalScreenBase::staticClass(), &Finalscreen::staticClass(), &Moregamesscreen::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
}

} // namespace Runequay
