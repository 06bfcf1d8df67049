/*
 * Makes the base classes of these rooms and popups findable by name in the global registry, then
 * has `KindPopups` add the popup classes that are built from the content tables.
 */
#include "game/kinds/KindClasses.h"

#include "game/kinds/DigitCoder.h"
#include "game/kinds/KindPopups.h"
#include "game/kinds/PrinterRoom.h"
#include "game/kinds/PuzzlePopup.h"
#include "game/kinds/PuzzleRoom.h"
#include "game/kinds/SafeRoom.h"

namespace Runequay {

void registerKindClasses()
{
    for (const platform::Class* c :
         {&SafeRoom::staticClass(), &PrinterRoom::staticClass(), &PuzzleRoom::staticClass(), &DigitCoder::staticClass(),
          &SwapPopup::staticClass(), &RotationPopup::staticClass(), &WiresPopup::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
    KindPopups::registerClasses();
}

} // namespace Runequay
