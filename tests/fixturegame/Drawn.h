#pragma once
// The fixture game's graphics, drawn in code as the art's baked classes are: a filled
// background of the design size with named parts on it. A part is a box, a clip whose frames
// are boxes of stepped shades, a text field, or a box holding a text field named "txt".

#include "platform/core/Class.h"
#include "platform/geom/Rectangle.h"

#include <string>
#include <vector>

namespace fixturegame {

struct Part {
    enum class Kind { Box, Clip, Text, Holder };
    std::string name;
    platform::Rectangle at;
    uint32_t color = 0x3A6EA5;
    Kind kind = Kind::Box;
    int frames = 2;
    std::string inner = "txt";
};

inline Part box(std::string name, platform::Rectangle at, uint32_t color = 0x3A6EA5)
{
    return {std::move(name), at, color, Part::Kind::Box};
}
inline Part clip(std::string name, platform::Rectangle at, int frames = 2, uint32_t color = 0x8A5A2B)
{
    return {std::move(name), at, color, Part::Kind::Clip, frames};
}
inline Part text(std::string name, platform::Rectangle at) { return {std::move(name), at, 0, Part::Kind::Text}; }
inline Part holder(std::string name, platform::Rectangle at, std::string inner = "txt")
{
    return {std::move(name), at, 0x2B4A6F, Part::Kind::Holder, 2, std::move(inner)};
}

/// Registers "fixture::<name>" once per process: a sprite of `width` by `height` in `color`
/// (nothing drawn when `color` is 0) with the parts on top, in order.
const platform::Class& drawn(const std::string& name, double width, double height, uint32_t color,
                             std::vector<Part> parts = {});
/// Registers "fixture::<name>" once per process: a clip of `frames` frames, each a box of
/// `width` by `height` a shade lighter than the one before.
const platform::Class& drawnClip(const std::string& name, double width, double height, uint32_t color, int frames);

} // namespace fixturegame
