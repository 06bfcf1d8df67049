#pragma once
// The base event. Events are values: a dispatcher sends the one it is given or, when that
// one has already been sent, a copy made by `clone`.

#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class EventDispatcher;

enum class EventPhase : uint8_t { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event {
public:
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view ADDED = "added";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED = "removed";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view ACTIVATE = "activate";
    static constexpr std::string_view DEACTIVATE = "deactivate";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view SOUND_COMPLETE = "soundComplete";
    static constexpr std::string_view CONTEXT3D_CREATE = "context3DCreate";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    Event(const Event&);
    Event& operator=(const Event&) = delete;
    virtual ~Event();

    [[nodiscard]] const std::string& type() const noexcept { return _type; }
    [[nodiscard]] bool bubbles() const noexcept { return _bubbles; }
    [[nodiscard]] bool cancelable() const noexcept { return _cancelable; }
    [[nodiscard]] EventPhase eventPhase() const noexcept { return _phase; }
    [[nodiscard]] EventDispatcher* target() const noexcept { return _target.get(); }
    [[nodiscard]] EventDispatcher* currentTarget() const noexcept { return _currentTarget.get(); }

    void stopPropagation() noexcept { _stopped = true; }
    void stopImmediatePropagation() noexcept { _stopped = _stoppedNow = true; }
    void preventDefault() noexcept
    {
        if (_cancelable)
            _prevented = true;
    }
    [[nodiscard]] bool isDefaultPrevented() const noexcept { return _prevented; }

    /// A fresh copy of the same class carrying every payload field; the dispatch state is reset.
    [[nodiscard]] virtual std::unique_ptr<Event> clone() const;
    /// "[Event type="x" bubbles=false cancelable=false eventPhase=2]".
    [[nodiscard]] virtual std::string toString() const;

protected:
    /// The common tail of every event's text form: `[Name field=value ... eventPhase=N]`.
    [[nodiscard]] std::string formatToString(std::string_view className, std::string_view fields) const;

private:
    friend class EventDispatcher;
    std::string _type;
    bool _bubbles;
    bool _cancelable;
    bool _stopped = false;
    bool _stoppedNow = false;
    bool _prevented = false;
    bool _dispatched = false;
    EventPhase _phase = EventPhase::None;
    RefPtr<EventDispatcher> _target;
    RefPtr<EventDispatcher> _currentTarget;
};

/// Quotes a text value for a `toString` form.
std::string quoted(std::string_view text);

} // namespace platform
