#pragma once
// A clickable sprite around a text field, or around a clip holding one named "txt". It takes the
// wrapped object's name and is the target of every click on it, so handlers that switch on the
// clicked object's name keep working.

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

#include <string>

namespace com::quorvane::display {

class TextContainer : public platform::Sprite {
    PLATFORM_CLASS()
public:
    /// Moves the field (or the clip holding it) into the container, keeping its own position;
    /// the caller places the container.
    explicit TextContainer(platform::DisplayObject& txt);
    ~TextContainer() override;

    [[nodiscard]] platform::TextField& txt() const noexcept { return *_field; }
    [[nodiscard]] const std::string& text() const noexcept { return _field->text(); }
    void setText(std::string text) { _field->setText(std::move(text)); }

private:
    platform::Ref<platform::TextField> _field;
};

} // namespace com::quorvane::display
