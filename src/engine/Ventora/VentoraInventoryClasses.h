#pragma once
// Makes the inventory's classes findable by name.

namespace com::quorvane::Ventora {

void registerVentoraInventoryClasses();

} // namespace com::quorvane::Ventora
