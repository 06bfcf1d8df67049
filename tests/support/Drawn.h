#pragma once
// Graphics drawn in code as the art's baked classes are, for tests that play the game before
// (or without) its art: a filled background with named parts on it. A part is a box, a clip
// whose frames are boxes of stepped shades, a text field, or a box holding a text field.

#include "platform/core/Class.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/Timeline.h"
#include "platform/geom/Rectangle.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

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

namespace detail {

using platform::DisplayObject;
using platform::Ref;

inline Ref<platform::Sprite> filled(double width, double height, uint32_t color)
{
    auto s = platform::make<platform::Sprite>();
    s->graphics().beginFill(color);
    s->graphics().drawRect(0, 0, width, height);
    return s;
}

/// Each frame a shade lighter, so that a test (and a player) sees which frame shows.
inline uint32_t shade(uint32_t color, int frame)
{
    auto lift = [&](int shift) {
        int c = int((color >> shift) & 0xFF) + (frame - 1) * 40;
        return uint32_t(c > 255 ? 255 : c) << shift;
    };
    return lift(16) | lift(8) | lift(0);
}

inline Ref<DisplayObject> clipOf(const Part& part)
{
    auto timeline = std::make_shared<platform::Timeline>();
    for (int f = 1; f <= part.frames; ++f) {
        platform::TimelineFrame frame;
        platform::TimelineChild child;
        child.id = 1;
        child.name = "face";
        double w = part.at.width, h = part.at.height;
        uint32_t c = shade(part.color, f);
        child.create = [w, h, c] { return Ref<DisplayObject>(filled(w, h, c)); };
        frame.children.push_back(std::move(child));
        timeline->frames.push_back(std::move(frame));
    }
    auto made = platform::make<platform::MovieClip>(timeline);
    made->gotoAndStop(1);
    return made;
}

inline Ref<platform::TextField> field(double width, double height)
{
    auto t = platform::make<platform::TextField>();
    t->setWidth(width);
    t->setHeight(height);
    return t;
}

inline Ref<DisplayObject> make(const Part& part)
{
    switch (part.kind) {
    case Part::Kind::Clip:
        return clipOf(part);
    case Part::Kind::Text:
        return field(part.at.width, part.at.height);
    case Part::Kind::Holder: {
        auto s = filled(part.at.width, part.at.height, part.color);
        auto t = field(part.at.width, part.at.height);
        t->setName(part.inner);
        s->addChild(t);
        return s;
    }
    case Part::Kind::Box:
        break;
    }
    return filled(part.at.width, part.at.height, part.color);
}

/// The class registered under exactly that name, or null. The registry's own lookup also answers
/// a bare name with a class of another package, which would hand one test another's graphics.
inline const platform::Class* known(const std::string& name)
{
    const platform::Class* c = platform::ClassRegistry::global().find(name);
    return c && c->name() == name ? c : nullptr;
}

} // namespace detail

/// Registers the class of that qualified name once per process: a sprite of `width` by `height`
/// in `color` (nothing drawn when `color` is 0) with the parts on top, in order.
inline const platform::Class& drawn(const std::string& name, double width, double height, uint32_t color,
                                    std::vector<Part> parts = {})
{
    if (const platform::Class* c = detail::known(name))
        return *c;
    return platform::ClassRegistry::global().add(
        name, &platform::Sprite::staticClass(),
        [width, height, color, parts](const platform::Class& self, const platform::Value*) {
            auto sprite = color ? detail::filled(width, height, color) : platform::make<platform::Sprite>();
            for (const Part& part : parts) {
                platform::Ref<platform::DisplayObject> made = detail::make(part);
                made->setName(part.name);
                made->setX(part.at.x);
                made->setY(part.at.y);
                sprite->addChild(made);
            }
            sprite->setObjectClass(self);
            return platform::RefPtr<platform::Object>(sprite);
        });
}

/// Registers the class of that qualified name once per process: a clip of `frames` frames, each a
/// box of `width` by `height` a shade lighter than the one before.
inline const platform::Class& drawnClip(const std::string& name, double width, double height, uint32_t color,
                                        int frames)
{
    if (const platform::Class* c = detail::known(name))
        return *c;
    Part face = clip("face", {0, 0, width, height}, frames, color);
    return platform::ClassRegistry::global().add(name, &platform::MovieClip::staticClass(),
                                                 [face](const platform::Class& self, const platform::Value*) {
                                                     platform::Ref<platform::DisplayObject> made = detail::clipOf(face);
                                                     made->setObjectClass(self);
                                                     return platform::RefPtr<platform::Object>(made);
                                                 });
}

} // namespace testsupport
