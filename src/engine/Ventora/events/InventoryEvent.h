#pragma once
// Requests to the inventory bar, sent by screens and passed on by their view to the engine.

#include "platform/core/Event.h"

#include <memory>
#include <string>
#include <string_view>

namespace com::quorvane::Ventora::events {

class InventoryEvent : public platform::Event {
public:
    static constexpr std::string_view REMOVE_INVENTORY = "remove_inventory";
    static constexpr std::string_view ENABLE_INVENTORY = "enable_inventory";
    static constexpr std::string_view DISABLE_INVENTORY = "disable_inventory";
    static constexpr std::string_view HIDE_INVENTORY = "hide_inventory";
    static constexpr std::string_view SHOW_INVENTORY = "show_inventory";

    explicit InventoryEvent(std::string_view type, bool bubbles = false, bool cancelable = false);

    [[nodiscard]] std::unique_ptr<platform::Event> clone() const override;
    [[nodiscard]] std::string toString() const override;
};

} // namespace com::quorvane::Ventora::events
