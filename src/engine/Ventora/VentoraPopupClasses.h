#pragma once
// Makes the views and the popup base findable by name.

namespace com::quorvane::Ventora {

void registerVentoraPopupClasses();

} // namespace com::quorvane::Ventora
