#include "engine/lexora/LexoraClasses.h"

#include "engine/lexora/LangBase.h"

namespace com::quorvane::lexora {

void registerLexoraClasses() { platform::ClassRegistry::global().addStatic(LangBase::staticClass()); }

} // namespace com::quorvane::lexora
