#pragma once
// Makes the language library's classes findable by name.

namespace com::quorvane::lexora {

void registerLexoraClasses();

} // namespace com::quorvane::lexora
