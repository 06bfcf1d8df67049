#pragma once
// The progress map's classes, findable by name: the registry shows "MapNew".

namespace Runequay {

void registerMapClasses();

} // namespace Runequay
