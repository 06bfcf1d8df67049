#pragma once

namespace com::quorvane::ext {

/// Makes the panels findable by name.
void registerExtClasses();

} // namespace com::quorvane::ext
