#pragma once
// Makes the rooms' and items' classes findable by name.

namespace com::quorvane::Ventora {

void registerVentoraRoomsClasses();

} // namespace com::quorvane::Ventora
