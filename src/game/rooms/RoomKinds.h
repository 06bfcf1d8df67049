#pragma once
// Which C++ class stands for each kind of level room: the row's side content decides.

#include "platform/core/Ref.h"

namespace platform {
class Class;
}

namespace Runequay {

struct LevelRow;
class LevelRoom;

class RoomKinds {
public:
    RoomKinds() = delete;

    /// A new room of the row's kind.
    [[nodiscard]] static platform::Ref<LevelRoom> make(const LevelRow& row);
    /// The class of the row's kind, the base of the row's own class.
    [[nodiscard]] static const platform::Class& kindOf(const LevelRow& row);
};

} // namespace Runequay
