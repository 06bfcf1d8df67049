/*
 * Wraps a text field, or the clip around it, in a sprite that takes the clicks itself.
 */
#include "engine/display/TextContainer.h"

#include <stdexcept>

namespace com::quorvane::display {

PLATFORM_DEFINE_CLASS(TextContainer, "com.quorvane.display::TextContainer", platform::Sprite::staticClass())

namespace {

// Looks only at the object and its direct child "txt"; anything else throws, before the
// constructor has moved the object.
platform::TextField& fieldOf(platform::DisplayObject& txt)
{
    if (auto* field = dynamic_cast<platform::TextField*>(&txt))
        return *field;
    auto* holder = dynamic_cast<platform::DisplayObjectContainer*>(&txt);
    auto* field = holder ? dynamic_cast<platform::TextField*>(holder->getChildByName("txt")) : nullptr;
    if (!field)
        throw std::logic_error("TextContainer: " + txt.toString() + " is no text field and holds none named 'txt'");
    return *field;
}

} // namespace

TextContainer::TextContainer(platform::DisplayObject& txt) : _field(fieldOf(txt))
{
    setName(txt.name());
    // With the children out of mouse handling, the container becomes the click's target.
    setMouseChildren(false);
    setButtonMode(true);
    addChild(txt);
}

TextContainer::~TextContainer() = default;

} // namespace com::quorvane::display
