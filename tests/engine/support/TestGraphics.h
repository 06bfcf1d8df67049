#pragma once
// Graphics classes made in code, as the art's "_GD" classes are: a clip with frames whose
// parts are named boxes, or a plain sprite with the same parts.

#include "platform/core/Class.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/Timeline.h"

#include <memory>
#include <string>
#include <vector>

namespace enginetest {

/// A 40 by 40 box named `name` at (x, 0); a name starting with "btn" makes a simple button.
inline platform::Ref<platform::DisplayObject> box(const std::string& name, double x)
{
    auto face = platform::make<platform::Sprite>();
    face->graphics().beginFill(0x336699);
    face->graphics().drawRect(0, 0, 40, 40);
    if (name.starts_with("btn")) {
        auto button = platform::make<platform::SimpleButton>(face, face, face, face);
        button->setName(name);
        button->setX(x);
        return button;
    }
    face->setName(name);
    face->setX(x);
    return face;
}

/// Registers "test::<name>": a clip of `frames` frames (labelled "f1", "f2", ...) showing the
/// parts side by side, or with `frames` 0 a plain sprite of them. `base` overrides the kind.
inline const platform::Class& graphicClass(const std::string& name, std::vector<std::string> parts, int frames = 2,
                                           const platform::Class* base = nullptr)
{
    auto timeline = std::make_shared<platform::Timeline>();
    for (int f = 1; f <= frames; ++f) {
        platform::TimelineFrame frame;
        frame.label = "f" + std::to_string(f);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            platform::TimelineChild child;
            child.id = int(i) + 1;
            child.name = parts[i];
            child.matrix.tx = double(i) * 50;
            std::string partName = parts[i];
            child.create = [partName] { return box(partName, 0); };
            frame.children.push_back(std::move(child));
        }
        timeline->frames.push_back(std::move(frame));
    }
    const platform::Class* kind = base         ? base
                                  : frames > 0 ? &platform::MovieClip::staticClass()
                                               : &platform::Sprite::staticClass();
    return platform::ClassRegistry::global().add(
        "test::" + name, kind, [timeline, parts, frames](const platform::Class& self, const platform::Value*) {
            platform::RefPtr<platform::Object> made;
            if (frames > 0) {
                made = platform::RefPtr<platform::Object>(platform::make<platform::MovieClip>(timeline));
            } else {
                auto sprite = platform::make<platform::Sprite>();
                for (std::size_t i = 0; i < parts.size(); ++i)
                    sprite->addChild(box(parts[i], double(i) * 50));
                made = platform::RefPtr<platform::Object>(sprite);
            }
            made->setObjectClass(self);
            return made;
        });
}

} // namespace enginetest
