/*
 * Adds the classes of the code, padlock and order puzzles to the global class registry, which
 * works from their static class objects.
 */
#include "engine/Ventora/helpers/HelperClasses.h"

#include "engine/Ventora/helpers/CoderNew.h"
#include "engine/Ventora/helpers/OrderPuzzleNew.h"
#include "engine/Ventora/helpers/Padlock.h"

namespace com::quorvane::Ventora::helpers {

void registerHelperClasses()
{
    for (const platform::Class* c : {&CoderNew::staticClass(), &Padlock::staticClass(), &OrderPuzzleNew::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
}

} // namespace com::quorvane::Ventora::helpers
