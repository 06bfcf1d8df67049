/*
 * Declares a read-only event: the values come in through the constructor and leave through const
 * accessors, so one listener cannot change what the next one sees.
 */
#pragma once
// The language a chooser has just installed, with the settings it was installed with.

#include "platform/core/Class.h"
#include "platform/core/Event.h"

#include <memory>
#include <string>
#include <string_view>

namespace com::quorvane::lexora::events {

class LangEvent : public platform::Event {
public:
    static constexpr std::string_view CHOSEN = "lang_chosen";

    // deviceFont defaults to false here, while setLang and the choices of LangSwitcher default to
    // true; a sender that means device fonts has to pass it.
    LangEvent(std::string_view type, const platform::Class* lang, bool deviceFont = false, unsigned dialogsSlice = 50,
              std::string direction = "ltr", std::string font = "EnSpoiler Regular", bool bubbles = false,
              bool cancelable = false);

    [[nodiscard]] const platform::Class* lang() const noexcept { return _lang; }
    [[nodiscard]] bool deviceFont() const noexcept { return _deviceFont; }
    [[nodiscard]] unsigned dialogsSlice() const noexcept { return _dialogsSlice; }
    [[nodiscard]] const std::string& direction() const noexcept { return _direction; }
    [[nodiscard]] const std::string& font() const noexcept { return _font; }

    [[nodiscard]] std::unique_ptr<platform::Event> clone() const override;
    [[nodiscard]] std::string toString() const override;

private:
    // Not owned. A clone shares the same pointer, so the class object has to outlive the event and
    // its copies.
    const platform::Class* _lang;
    bool _deviceFont;
    unsigned _dialogsSlice;
    std::string _direction;
    std::string _font;
};

} // namespace com::quorvane::lexora::events
