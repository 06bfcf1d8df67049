/*
 * Adds the class objects of LangBase and LangSwitcher to the global registry; another class of
 * this library needs its own line here.
 */
#include "engine/lexora/LexoraClasses.h"

#include "engine/lexora/LangBase.h"
#include "engine/lexora/LangSwitcher.h"

namespace com::quorvane::lexora {

void registerLexoraClasses()
{
    platform::ClassRegistry::global().addStatic(LangBase::staticClass());
    platform::ClassRegistry::global().addStatic(LangSwitcher::staticClass());
}

} // namespace com::quorvane::lexora
