#pragma once
// Plain sprite graphics made in code whose named parts are of a chosen kind: a box, a simple
// button, a two-frame clip or a box holding a text field.

#include "engine/support/TestGraphics.h"
#include "platform/display/TextField.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace enginetest {

enum class Part { Box, Button, Clip, Text };

inline platform::Ref<platform::DisplayObject> clipPart()
{
    auto timeline = std::make_shared<platform::Timeline>();
    for (int f = 1; f <= 2; ++f) {
        platform::TimelineFrame frame;
        frame.label = "f" + std::to_string(f);
        platform::TimelineChild child;
        child.id = 1;
        child.name = "face";
        child.create = [] { return box("face", 0); };
        frame.children.push_back(std::move(child));
        timeline->frames.push_back(std::move(frame));
    }
    auto clip = platform::make<platform::MovieClip>(timeline);
    clip->gotoAndStop(1);
    return clip;
}

/// A box with a text field, for a part whose child "<textName>" holds text.
inline platform::Ref<platform::DisplayObject> textPart(const std::string& textName)
{
    auto holder = platform::make<platform::Sprite>();
    holder->graphics().beginFill(0x224466);
    holder->graphics().drawRect(0, 0, 40, 40);
    auto text = platform::make<platform::TextField>();
    text->setName(textName);
    holder->addChild(text);
    return holder;
}

inline platform::Ref<platform::DisplayObject> part(const std::string& name, Part kind, const std::string& textName)
{
    switch (kind) {
    case Part::Button:
        return box("btn", 0);
    case Part::Clip:
        return clipPart();
    case Part::Text:
        return textPart(textName);
    case Part::Box:
        break;
    }
    return box(name, 0);
}

/// Registers "test::<name>": the parts side by side, 50 apart. A text part's field is named `textName`.
inline const platform::Class& partGraphic(const std::string& name, std::vector<std::pair<std::string, Part>> parts,
                                          const std::string& textName = "text")
{
    return platform::ClassRegistry::global().add(
        "test::" + name, &platform::Sprite::staticClass(),
        [parts, textName](const platform::Class& self, const platform::Value*) {
            auto sprite = platform::make<platform::Sprite>();
            double x = 0;
            for (const auto& [partName, kind] : parts) {
                platform::Ref<platform::DisplayObject> made = part(partName, kind, textName);
                made->setName(partName);
                made->setX(x);
                x += 50;
                sprite->addChild(made);
            }
            sprite->setObjectClass(self);
            return platform::RefPtr<platform::Object>(sprite);
        });
}

} // namespace enginetest
