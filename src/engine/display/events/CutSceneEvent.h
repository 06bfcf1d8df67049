/*
 * Pairs a type string with a frame value that listeners read through a const accessor.
 */
#pragma once
// The frames of a cut scene's animation as it plays.

#include "platform/core/Event.h"
#include "platform/core/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace com::quorvane::display::events {

class CutSceneEvent : public platform::Event {
public:
    static constexpr std::string_view ENTER_FRAME = "cutscene_enter_frame";
    static constexpr std::string_view PAUSE = "cutscene_pause";
    static constexpr std::string_view PLAY = "cutscene_play";

    // A sender that omits the frame gets a Value built from nullptr, not the default-constructed
    // Value that EngineEvent and PreAnimEvent use for an omitted payload.
    explicit CutSceneEvent(std::string_view type, platform::Value frame = nullptr, bool bubbles = false,
                           bool cancelable = false);

    [[nodiscard]] const platform::Value& frame() const noexcept { return _frame; }

    [[nodiscard]] std::unique_ptr<platform::Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    platform::Value _frame;
};

} // namespace com::quorvane::display::events
