/*
 * Builds a level's room from its table row. The constructor passes the scene graphic and room name
 * to the base class and waits for CREATE, when the items are declared and the next full-screen
 * pictures are prefetched. classFor() makes the registered class whose factory leads back to a
 * room of the row's kind, and staticClass() offers solvedA by name.
 */
#include "game/rooms/LevelRoom.h"

#include "game/keypad/LevelKeypad.h"
#include "game/registry/LevelRow.h"
#include "game/rooms/RegistrySeam.h"
#include "game/rooms/RoomKinds.h"

#include "engine/display/events/ScreenEvent.h"
#include "platform/core/Loop.h"
#include "platform/display/GraphicLibrary.h"
#include "platform/runtime/Platform.h"

namespace Runequay {

using com::quorvane::display::events::ScreenEvent;

namespace {

const platform::Class& named(std::string_view name) { return platform::ClassRegistry::global().get(name); }

constexpr std::string_view WIN_POPUP_GRAPHIC = "Puwinlevel_GD";

} // namespace

// Keeps a reference to the row, which must outlive the room.
LevelRoom::LevelRoom(const LevelRow& row) : InteractiveScreenGpu(&named(row.sceneGraphic()), 1, row.room), _row(row)
{
    addEventListener(ScreenEvent::CREATE, this, &LevelRoom::create);
}

void LevelRoom::create(platform::Event&)
{
    // Taken off first, so the items are declared once.
    removeEventListener(ScreenEvent::CREATE, this, &LevelRoom::create);
    // Called from the event and not from the constructor, where a virtual call would not reach a
    // derived room's override.
    declareItems();
    // The keypad and the level-solved popup show full-screen pictures that take long to decode:
    // a worker decodes them while the player looks at the room.
    platform::Platform::current().graphics().prefetch(
        {LevelKeypad::graphicName(_row.letters.size()), std::string(WIN_POPUP_GRAPHIC)}, platform::Loop::current());
}

void LevelRoom::declareItems()
{
    declareHotspot();
    declareDoor();
}

void LevelRoom::declareHotspot() { createLookItem(&named(_row.hotspot()), &named(_row.keypadClass())); }

void LevelRoom::declareDoor() { createActor(&named(_row.door), 1); }

void LevelRoom::solvedA() { RegistrySeam::callWin(*this, named(_row.door)); }

std::unique_ptr<platform::Class> LevelRoom::classFor(const LevelRow& row, std::string package)
{
    auto c =
        std::make_unique<platform::Class>(std::move(package) + "::" + std::string(row.room), &RoomKinds::kindOf(row),
                                          [](const platform::Class& self, const platform::Value*) {
                                              // The row travels in the class's payload, so one
                                              // captureless factory serves all rows.
                                              const auto& own = *static_cast<const LevelRow*>(self.payload.get());
                                              platform::RefPtr<platform::Object> made(RoomKinds::make(own));
                                              // Gives the finished object its per-row class; until
                                              // this line the room does not carry that name.
                                              made->setObjectClass(self);
                                              return made;
                                          });
    // A shared pointer with an empty owner: it points at the row without owning it, so the row
    // must outlive the class.
    c->payload = std::shared_ptr<const void>(std::shared_ptr<const void>(), &row);
    return c;
}

const platform::Class& LevelRoom::staticClass()
{
    static platform::Class c("Runequay::LevelRoom", &InteractiveScreenGpu::staticClass());
    // The static initializer runs once, so repeated calls do not add the method again.
    static const bool methods = [] {
        c.addMethod("solvedA", [](platform::Object& self, std::span<const platform::Value>) {
            static_cast<LevelRoom&>(self).solvedA();
            return platform::Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

} // namespace Runequay
