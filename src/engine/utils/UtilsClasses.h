#pragma once
// Makes the utils package's classes findable by name.

namespace com::quorvane::utils {

void registerUtilsClasses();

} // namespace com::quorvane::utils
