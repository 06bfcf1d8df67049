#pragma once
// The safe, printer and side-puzzle rooms' popups and the C++ bases they are made of, findable
// by name.

namespace Runequay {

void registerKindClasses();

} // namespace Runequay
