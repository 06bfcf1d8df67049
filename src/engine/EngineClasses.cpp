#include "engine/EngineClasses.h"

#include "engine/display/DisplayClasses.h"
#include "engine/ext/ExtClasses.h"
#include "engine/lexora/LexoraClasses.h"
#include "engine/utils/UtilsClasses.h"

namespace com::quorvane {

void registerEngineClasses()
{
    display::registerDisplayClasses();
    utils::registerUtilsClasses();
    lexora::registerLexoraClasses();
    ext::registerExtClasses();
}

} // namespace com::quorvane
