#include "Drawn.h"

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/Timeline.h"

#include <memory>

namespace fixturegame {

namespace {

using platform::DisplayObject;
using platform::Ref;

Ref<platform::Sprite> filled(double width, double height, uint32_t color)
{
    auto s = platform::make<platform::Sprite>();
    s->graphics().beginFill(color);
    s->graphics().drawRect(0, 0, width, height);
    return s;
}

/// Each frame a shade lighter, so that a test (and a player) sees which frame shows.
uint32_t shade(uint32_t color, int frame)
{
    // Adds 40 per frame after the first to each channel, so frame 1 keeps the given colour:
    // 0x2050A0 becomes 0x4878C8 in frame 2. The cap at 255 stops a bright channel from spilling
    // into the next one.
    auto lift = [&](int shift) {
        int c = int((color >> shift) & 0xFF) + (frame - 1) * 40;
        return uint32_t(c > 255 ? 255 : c) << shift;
    };
    return lift(16) | lift(8) | lift(0);
}

Ref<DisplayObject> clipOf(const Part& part)
{
    auto timeline = std::make_shared<platform::Timeline>();
    for (int f = 1; f <= part.frames; ++f) {
        platform::TimelineFrame frame;
        platform::TimelineChild child;
        child.id = 1;
        child.name = "face";
        double w = part.at.width, h = part.at.height;
        uint32_t c = shade(part.color, f);
        // Size and colour are captured by value, because the timeline calls this long after the
        // loop's variables are gone.
        child.create = [w, h, c] { return Ref<DisplayObject>(filled(w, h, c)); };
        frame.children.push_back(std::move(child));
        timeline->frames.push_back(std::move(frame));
    }
    auto made = platform::make<platform::MovieClip>(timeline);
    // The clip rests on its first frame until someone moves it.
    made->gotoAndStop(1);
    return made;
}

Ref<platform::TextField> field(double width, double height)
{
    auto t = platform::make<platform::TextField>();
    t->setWidth(width);
    t->setHeight(height);
    return t;
}

Ref<DisplayObject> make(const Part& part)
{
    switch (part.kind) {
    case Part::Kind::Clip:
        return clipOf(part);
    case Part::Kind::Text:
        return field(part.at.width, part.at.height);
    case Part::Kind::Holder: {
        // The field inside gets the part's inner name, while drawn gives the part's own name to
        // the box around it.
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

/// The class of that name when this process registered it already.
const platform::Class* known(const std::string& qualified) { return platform::ClassRegistry::global().find(qualified); }

} // namespace

const platform::Class& drawn(const std::string& name, double width, double height, uint32_t color,
                             std::vector<Part> parts)
{
    std::string qualified = "fixture::" + name;
    // The first definition wins: another size, colour or list of parts under a known name has no
    // effect.
    if (const platform::Class* c = known(qualified))
        return *c;
    return platform::ClassRegistry::global().add(
        qualified, &platform::Sprite::staticClass(),
        [width, height, color, parts](const platform::Class& self, const platform::Value*) {
            // Colour 0 means no background, not black; width and height are then unused.
            auto sprite = color ? filled(width, height, color) : platform::make<platform::Sprite>();
            for (const Part& part : parts) {
                Ref<DisplayObject> made = make(part);
                made->setName(part.name);
                made->setX(part.at.x);
                made->setY(part.at.y);
                // Parts are added in list order, so a later one lies over an earlier one.
                sprite->addChild(made);
            }
            sprite->setObjectClass(self);
            return platform::RefPtr<platform::Object>(sprite);
        });
}

const platform::Class& drawnClip(const std::string& name, double width, double height, uint32_t color, int frames)
{
    std::string qualified = "fixture::" + name;
    if (const platform::Class* c = known(qualified))
        return *c;
    Part face = clip("face", {0, 0, width, height}, frames, color);
    return platform::ClassRegistry::global().add(qualified, &platform::MovieClip::staticClass(),
                                                 [face](const platform::Class& self, const platform::Value*) {
                                                     // The object is the clip itself, with no sprite
                                                     // around it, and the name "face" is not set on it.
                                                     Ref<DisplayObject> made = clipOf(face);
                                                     made->setObjectClass(self);
                                                     return platform::RefPtr<platform::Object>(made);
                                                 });
}

} // namespace fixturegame
