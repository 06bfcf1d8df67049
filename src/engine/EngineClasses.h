#pragma once
// Makes every engine class findable by name: one explicit list per package, called once at start.

namespace com::quorvane {

void registerEngineClasses();

} // namespace com::quorvane
