#pragma once
// Makes the puzzle popups findable by name.

namespace com::quorvane::Ventora::helpers {

void registerHelperClasses();

} // namespace com::quorvane::Ventora::helpers
