#pragma once
// Makes the engine objects and the application base findable by name.

namespace com::quorvane::Ventora {

void registerVentoraEngineClasses();

} // namespace com::quorvane::Ventora
