/*
 * Bundles the class of a screen item, an optional inventory item class, a list of screens and
 * optionally the item itself, readable but not changeable after construction. The item is stored
 * as a general object reference, so this header can do with a forward declaration of UseItem.
 */
#pragma once
// A use item's announcement of a new action, so that the engine records which screens the
// action is handed.

#include "platform/core/Class.h"
#include "platform/core/Event.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace com::quorvane::Ventora {
class UseItem;
}

namespace com::quorvane::Ventora::events {

class UseEvent : public platform::Event {
public:
    static constexpr std::string_view CREATE = "useEvent_create";
    static constexpr std::string_view USE = "useEvent_use";

    using Screens = std::vector<const platform::Class*>;

    UseEvent(std::string_view type, const platform::Class* screenItemClass,
             const platform::Class* inventoryItemClass = nullptr, Screens screens = {},
             UseItem* screenItemInstance = nullptr, bool bubbles = false, bool cancelable = false);

    [[nodiscard]] const Screens& screens() const noexcept { return _screens; }
    [[nodiscard]] const platform::Class* screenItemClass() const noexcept { return _screenItemClass; }
    [[nodiscard]] const platform::Class* inventoryItemClass() const noexcept { return _inventoryItemClass; }
    [[nodiscard]] UseItem* screenItemInstance() const noexcept;

    [[nodiscard]] std::unique_ptr<platform::Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    // Plain pointers, as are the entries of the screen list: the event does not own the class
    // objects, which must outlive it and its clones.
    const platform::Class* _screenItemClass;
    const platform::Class* _inventoryItemClass;
    Screens _screens;
    platform::RefPtr<platform::Object> _screenItemInstance;
};

} // namespace com::quorvane::Ventora::events
