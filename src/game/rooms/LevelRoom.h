#pragma once
// The room contract of every level: the scene, the keypad hotspot that opens the room's own
// keypad, and the closed door, in that order; `solvedA` hands the room and its door to the win
// sequence. One registered class per row, named after its answer word.

#include "game/rooms/InteractiveScreenGpu.h"

#include <memory>
#include <string>

namespace Runequay {

struct LevelRow;

class LevelRoom : public InteractiveScreenGpu {
    PLATFORM_CLASS()
public:
    explicit LevelRoom(const LevelRow& row);

    void solvedA();

    [[nodiscard]] const LevelRow& row() const noexcept { return _row; }
    /// The class of that row's room, "<room package>::<Room>".
    [[nodiscard]] static std::unique_ptr<platform::Class> classFor(const LevelRow& row, std::string package);

protected:
    /// What the room holds, declared at its first showing, lowest first: by default the keypad
    /// hotspot and the door. Rooms with props declare theirs among them.
    virtual void declareItems();
    void declareHotspot();
    void declareDoor();

private:
    void create(platform::Event& e);

    const LevelRow& _row;
};

} // namespace Runequay
