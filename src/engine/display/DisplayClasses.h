#pragma once
// Makes the display package's classes findable by name.

namespace com::quorvane::display {

void registerDisplayClasses();

} // namespace com::quorvane::display
