/*
 * Carries a payload that is fixed at construction: an optional follow-up event and an optional
 * actor class. Listeners tell the types apart by the string constants and read the payload through
 * const accessors.
 */
#pragma once
// What an actor tells its screen and its item about its animations.

#include "platform/core/Class.h"
#include "platform/core/Event.h"

#include <memory>
#include <string>
#include <string_view>

namespace com::quorvane::display::events {

class ActorEvent : public platform::Event {
public:
    static constexpr std::string_view ANIM_FINISHED = "actor_finished_anim";
    static constexpr std::string_view ENABLE = "actor_en";
    static constexpr std::string_view DISABLE = "actor_dis";
    static constexpr std::string_view ANIM_DISABLED = "actor_disabled";
    static constexpr std::string_view ANIM_ENABLED = "actor_enabled";
    static constexpr std::string_view REMOVE = "remove_actor";
    static constexpr std::string_view USE = "actor_use";

    // Both flags default to false, so a sender that wants bubbling has to ask for it.
    explicit ActorEvent(std::string_view type, std::shared_ptr<const platform::Event> postAnimEvent = nullptr,
                        const platform::Class* actorClass = nullptr, bool bubbles = false, bool cancelable = false);

    [[nodiscard]] const std::shared_ptr<const platform::Event>& postAnimEvent() const noexcept
    {
        return _postAnimEvent;
    }
    [[nodiscard]] const platform::Class* actorClass() const noexcept { return _actorClass; }

    [[nodiscard]] std::unique_ptr<platform::Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    // Shared ownership keeps the follow-up alive as long as this event or a copy of it lives; null
    // when none was given.
    std::shared_ptr<const platform::Event> _postAnimEvent;
    // Not owned; null when the event names no class.
    const platform::Class* _actorClass;
};

} // namespace com::quorvane::display::events
