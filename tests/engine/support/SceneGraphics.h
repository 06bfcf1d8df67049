#pragma once
// Graphics for cut scenes and intros made in code: a sprite whose child "anim" is a clip of
// some frames, each showing a box "dot" and a three-frame clip "dial"; and an engine that
// counts the view's fittings instead of doing them.

#include "engine/display/Engine.h"
#include "engine/support/ActorGraphics.h"

#include <string>

namespace enginetest {

inline std::shared_ptr<platform::Timeline> filmFrames(int frames)
{
    auto dial = emptyFrames(3);
    auto timeline = emptyFrames(frames);
    for (auto& frame : timeline->frames) {
        platform::TimelineChild child;
        child.id = 2;
        child.name = "dial";
        child.create = [dial] {
            return platform::Ref<platform::DisplayObject>(platform::make<platform::MovieClip>(dial));
        };
        frame.children.push_back(std::move(child));
    }
    return timeline;
}

/// Registers "test::<name>", a plain sprite with the clip "anim" of `frames` frames.
inline const platform::Class& filmGraphic(const std::string& name, int frames)
{
    auto timeline = filmFrames(frames);
    return platform::ClassRegistry::global().add("test::" + name, &platform::Sprite::staticClass(),
                                                 [timeline](const platform::Class& self, const auto*) {
                                                     auto sprite = platform::make<platform::Sprite>();
                                                     sprite->graphics().beginFill(0x112233);
                                                     sprite->graphics().drawRect(0, 0, 300, 200);
                                                     auto anim = platform::make<platform::MovieClip>(timeline);
                                                     anim->setName("anim");
                                                     sprite->addChild(*anim);
                                                     platform::RefPtr<platform::Object> made(sprite);
                                                     made->setObjectClass(self);
                                                     return made;
                                                 });
}

/// Registers "test::<name>", a clip of `frames` frames that is itself the animation.
inline const platform::Class& clipGraphic(const std::string& name, int frames)
{
    auto timeline = filmFrames(frames);
    return platform::ClassRegistry::global().add(
        "test::" + name, &platform::MovieClip::staticClass(), [timeline](const platform::Class& self, const auto*) {
            platform::RefPtr<platform::Object> made(platform::make<platform::MovieClip>(timeline));
            made->setObjectClass(self);
            return made;
        });
}

/// One display frame of virtual time.
constexpr double FRAME_MS = 1000.0 / 60;

class CountingEngine : public com::quorvane::display::Engine {
public:
    int resizes = 0;

protected:
    void resize(std::optional<platform::Point>) override { ++resizes; }
};

} // namespace enginetest
