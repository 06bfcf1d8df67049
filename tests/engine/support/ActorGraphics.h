#pragma once
// Actor graphics made in code: a clip whose chosen frames hold an inner clip "anim", one of
// its own for each frame, and a recorder of an actor's signals.

#include "engine/display/events/ActorEvent.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/support/TestGraphics.h"

#include <set>
#include <string>
#include <vector>

namespace enginetest {

inline std::shared_ptr<platform::Timeline> emptyFrames(int frames)
{
    auto timeline = std::make_shared<platform::Timeline>();
    for (int f = 1; f <= frames; ++f) {
        platform::TimelineFrame frame;
        platform::TimelineChild child;
        child.id = 1;
        child.name = "dot";
        child.create = [] { return box("dot", 0); };
        frame.children.push_back(std::move(child));
        timeline->frames.push_back(std::move(frame));
    }
    return timeline;
}

/// Registers "test::<name>": `frames` frames labelled "f1", ...; each shows a box "body", and
/// the frames in `withAnim` also an inner clip "anim" of `animFrames` frames.
inline const platform::Class& actorGraphic(const std::string& name, int frames, std::set<int> withAnim,
                                           int animFrames = 3)
{
    auto timeline = std::make_shared<platform::Timeline>();
    auto inner = emptyFrames(animFrames);
    for (int f = 1; f <= frames; ++f) {
        platform::TimelineFrame frame;
        frame.label = "f" + std::to_string(f);
        platform::TimelineChild body;
        body.id = 1;
        body.name = "body";
        body.create = [] { return box("body", 0); };
        frame.children.push_back(std::move(body));
        if (withAnim.contains(f)) {
            platform::TimelineChild anim;
            anim.id = 100 + f;
            anim.name = "anim";
            anim.create = [inner] {
                return platform::Ref<platform::DisplayObject>(platform::make<platform::MovieClip>(inner));
            };
            frame.children.push_back(std::move(anim));
        }
        timeline->frames.push_back(std::move(frame));
    }
    return platform::ClassRegistry::global().add("test::" + name, &platform::MovieClip::staticClass(),
                                                 [timeline](const platform::Class& self, const platform::Value*) {
                                                     auto made = platform::RefPtr<platform::Object>(
                                                         platform::make<platform::MovieClip>(timeline));
                                                     made->setObjectClass(self);
                                                     return made;
                                                 });
}

/// Writes the signals an actor sends, by type, into `lines`.
struct ActorSignals : platform::Object {
    std::vector<std::string> lines;
    void watch(platform::EventDispatcher& actor)
    {
        using com::quorvane::display::events::ActorEvent;
        using com::quorvane::display::events::EngineEvent;
        for (auto type : {ActorEvent::ANIM_DISABLED, ActorEvent::DISABLE, ActorEvent::ANIM_ENABLED, ActorEvent::ENABLE,
                          ActorEvent::ANIM_FINISHED, ActorEvent::REMOVE, EngineEvent::DESTROY})
            actor.addEventListener(type, this, [this](platform::Event& e) { lines.push_back(e.type()); });
    }
};

} // namespace enginetest
