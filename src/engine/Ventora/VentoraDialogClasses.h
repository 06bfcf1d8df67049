#pragma once

namespace com::quorvane::Ventora {

/// Makes the dialog classes findable by name.
void registerVentoraDialogClasses();

} // namespace com::quorvane::Ventora
