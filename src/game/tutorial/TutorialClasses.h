#pragma once
// The tutorial room and its keypad, findable by name ("TutorialRoom", "TutorialKeypad") as the
// level table names them. Each is an entry of its own in the registry, so it can be taken out
// again like the level rooms.

namespace Runequay {

/// Later calls change nothing.
void registerTutorialClasses();

} // namespace Runequay
