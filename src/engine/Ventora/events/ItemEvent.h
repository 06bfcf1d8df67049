#pragma once
// What an item tells its screen, and the screen the engine: a pickup, a look, a use, a removal,
// an inventory combination, an inventory click, or a new item.

#include "engine/display/events/PreAnimEvent.h"
#include "platform/core/Class.h"
#include "platform/core/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace com::quorvane::Ventora {
class Item;
}

namespace com::quorvane::Ventora::events {

class ItemEvent : public display::events::PreAnimEvent {
public:
    static constexpr std::string_view PICKUP = "com_quorvane_ventora_events_itemevent_pickup";
    static constexpr std::string_view LOOK = "com_quorvane_ventora_events_itemevent_look";
    static constexpr std::string_view USE = "com_quorvane_ventora_events_itemevent_use";
    static constexpr std::string_view REMOVE = "com_quorvane_ventora_events_itemevent_remove";
    static constexpr std::string_view USE_INV = "com_quorvane_ventora_events_itemevent_useInv";
    static constexpr std::string_view CLICK = "com_quorvane_ventora_events_itemevent_click";
    static constexpr std::string_view CREATE = "com_quorvane_ventora_events_itemevent_create";

    /// `postItem` is an inventory item; `postClass` a class, a frame number or a stored reference.
    explicit ItemEvent(std::string_view type, const platform::Class* itemClass = nullptr, Item* postItem = nullptr,
                       Item* item = nullptr, platform::Value postClass = {}, std::string name = {}, bool center = true,
                       bool usePopupClass = true, platform::Value preAnim = {}, bool bubbles = false,
                       bool cancelable = false);

    [[nodiscard]] const platform::Class* itemClass() const noexcept { return _itemClass; }
    [[nodiscard]] Item* postItem() const noexcept;
    [[nodiscard]] Item* item() const noexcept;
    [[nodiscard]] const platform::Value& postClass() const noexcept { return _postClass; }
    /// Empty when none was given.
    [[nodiscard]] const std::string& name() const noexcept { return _name; }
    [[nodiscard]] bool center() const noexcept { return _center; }
    [[nodiscard]] bool usePopupClass() const noexcept { return _usePopupClass; }

    [[nodiscard]] std::unique_ptr<platform::Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    const platform::Class* _itemClass;
    platform::RefPtr<platform::Object> _postItem;
    platform::RefPtr<platform::Object> _item;
    platform::Value _postClass;
    std::string _name;
    bool _center;
    bool _usePopupClass;
};

} // namespace com::quorvane::Ventora::events
