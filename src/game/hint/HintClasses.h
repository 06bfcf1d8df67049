#pragma once
// The picture hint's panel, findable by name for the HUD that opens it.

namespace Runequay {

void registerHintClasses();

} // namespace Runequay
