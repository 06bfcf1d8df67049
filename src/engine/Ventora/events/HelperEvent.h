/*
 * Pairs a type string with one id value that the class stores without interpreting. A single class
 * serves the whole range of outcomes, so listeners tell them apart by the type text and read the
 * id for the detail.
 */
#pragma once
// The result event of every puzzle popup and minigame, dispatched on the popup itself.

#include "platform/core/Event.h"
#include "platform/core/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace com::quorvane::Ventora::events {

class HelperEvent : public platform::Event {
public:
    static constexpr std::string_view DONE = "helper_done";
    static constexpr std::string_view LOSE = "helper_lose";
    static constexpr std::string_view CHANGE = "helper_change";
    static constexpr std::string_view INSTRUCTIONS = "helper_inst";
    static constexpr std::string_view SKIP = "helper_skip";
    static constexpr std::string_view RESET = "helper_reset";
    static constexpr std::string_view LETTER_REVEALED = "helper_letter_revealed";
    static constexpr std::string_view BTN_ELIMINATED = "helper_btn_eliminated";
    static constexpr std::string_view NO_LETTERS_LEFT = "helper_no_false_letters_left";
    static constexpr std::string_view NO_FALSE_BUTTONS_LEFT = "helper_no_false_buttons_left";

    // An omitted id becomes 0, which a listener cannot tell from a 0 passed on purpose.
    explicit HelperEvent(std::string_view type, platform::Value id = 0, bool bubbles = false, bool cancelable = false);

    // The reference points into the event, so copy the value if it must outlast it.
    [[nodiscard]] const platform::Value& id() const noexcept { return _id; }

    [[nodiscard]] std::unique_ptr<platform::Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    platform::Value _id;
};

} // namespace com::quorvane::Ventora::events
