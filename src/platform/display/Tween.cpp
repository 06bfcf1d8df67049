/*
 * Animates display object properties through timer steps on the current loop. Starting a tween
 * cancels the one running on the same object and property, records the new one in a shared
 * registry and schedules its first step. A step computes the value from the elapsed time, writes
 * it and schedules the next until the time is up. The registry serves to find a tween again for
 * replacing, cancelling or querying.
 */
#include "platform/display/Tween.h"

#include "platform/core/Loop.h"
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace platform {

namespace {

struct Running {
    Weak<DisplayObject> target;
    Tween::Property property;
    double from;
    double to;
    double startMs;
    double durationMs;
    Tween::Ease ease;
    Tween::Complete onComplete;
    Loop::TimerId timer = 0;
};

using Key = std::pair<const DisplayObject*, Tween::Property>;

// Entries do not own their tweens: a tween lives in its pending timer, so a dead target or a
// finished loop frees it, and an expired entry is only a stale key.
std::map<Key, std::weak_ptr<Running>>& registry()
{
    static std::map<Key, std::weak_ptr<Running>> map;
    return map;
}

double read(const DisplayObject& o, Tween::Property p)
{
    switch (p) {
    case Tween::Property::X:
        return o.x();
    case Tween::Property::Y:
        return o.y();
    case Tween::Property::Alpha:
        return o.alpha();
    case Tween::Property::ScaleX:
        return o.scaleX();
    case Tween::Property::ScaleY:
        return o.scaleY();
    }
    return 0;
}

void write(DisplayObject& o, Tween::Property p, double v)
{
    switch (p) {
    case Tween::Property::X:
        o.setX(v);
        break;
    case Tween::Property::Y:
        o.setY(v);
        break;
    case Tween::Property::Alpha:
        o.setAlpha(v);
        break;
    case Tween::Property::ScaleX:
        o.setScaleX(v);
        break;
    case Tween::Property::ScaleY:
        o.setScaleY(v);
        break;
    }
}

void step(const std::shared_ptr<Running>& r)
{
    // The strong reference keeps the object alive through the setter and the completion.
    RefPtr<DisplayObject> target = r->target.strong();
    if (!target)
        return;
    Loop& loop = Loop::current();
    // Progress follows the clock, not a step count, so late steps jump ahead instead of stretching
    // the tween. A duration of zero or less counts as done, which avoids dividing by zero.
    double t = r->durationMs <= 0 ? 1 : std::clamp((loop.now() - r->startMs) / r->durationMs, 0.0, 1.0);
    write(*target, r->property, r->from + (r->to - r->from) * Tween::ease(r->ease, t));
    loop.requestFrame();
    if (t < 1) {
        r->timer = loop.schedule(Loop::FRAME_MS, target.get(), [r] { step(r); });
        return;
    }
    auto& map = registry();
    // Erased before the completion runs, so a completion can start a new tween on the same
    // property and keep its entry. The comparison spares an entry that belongs to another tween.
    if (auto it = map.find({target.get(), r->property}); it != map.end() && it->second.lock() == r)
        map.erase(it);
    if (Tween::Complete done = std::move(r->onComplete))
        done();
}

std::shared_ptr<Running> find(const DisplayObject& target, Tween::Property property)
{
    auto& map = registry();
    auto it = map.find({&target, property});
    if (it == map.end())
        return nullptr;
    std::shared_ptr<Running> r = it->second.lock();
    // The key is a bare address, which a new object may reuse after the old one died; comparing
    // with the live target rejects such a stale entry.
    if (!r || r->target.strong().get() != &target) {
        map.erase(it);
        return nullptr;
    }
    return r;
}

} // namespace

void Tween::to(DisplayObject& target, Property property, double value, double seconds, Ease ease, Complete onComplete)
{
    // Killing leaves the property where it stands, so a replaced tween's mid-way value becomes the
    // new start.
    kill(target, property);
    Loop& loop = Loop::current();
    auto r = std::make_shared<Running>(Running{Weak<DisplayObject>(&target), property, read(target, property), value,
                                               loop.now(), seconds * 1000, ease, std::move(onComplete)});
    registry()[{&target, property}] = r;
    r->timer = loop.schedule(seconds <= 0 ? 0 : Loop::FRAME_MS, &target, [r] { step(r); });
}

void Tween::kill(const DisplayObject& target, Property property)
{
    if (std::shared_ptr<Running> r = find(target, property)) {
        registry().erase({&target, property});
        Loop::current().cancel(r->timer);
    }
}

bool Tween::running(const DisplayObject& target, Property property) { return find(target, property) != nullptr; }

double Tween::ease(Ease ease, double t)
{
    switch (ease) {
    case Ease::QuadOut:
        return t * (2 - t);
    case Ease::BackOut: {
        constexpr double s = 1.70158;
        // At t = 0.5, u is -0.5 and the result about 1.088, so the value overshoots before
        // settling; t = 0 gives 0 and t = 1 gives 1.
        double u = t - 1;
        return 1 + (s + 1) * u * u * u + s * u * u;
    }
    }
    return t;
}

} // namespace platform
