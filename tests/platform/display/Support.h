#pragma once
// What the display tests share: a log of events by object name, and filled boxes to tap.

#include "platform/core/Loop.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform::test {

/// Owns the listeners it adds and writes "name:type" for each event heard.
struct EventLog : Object {
    std::vector<std::string> lines;
    int nextTag = 0;

    void listen(DisplayObject& d, std::initializer_list<std::string_view> types)
    {
        for (auto type : types)
            d.addEventListener(
                type, this, [this, &d](Event& e) { lines.push_back(d.name() + ":" + e.type()); }, nextTag++);
    }
    /// "name:type>target": for events heard while bubbling.
    void listenWithTarget(DisplayObject& d, std::initializer_list<std::string_view> types)
    {
        for (auto type : types)
            d.addEventListener(
                type, this,
                [this, &d](Event& e) {
                    auto* target = dynamic_cast<DisplayObject*>(e.target());
                    lines.push_back(d.name() + ":" + e.type() + ">" + (target ? target->name() : "?"));
                },
                nextTag++);
    }
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

template <class T = Sprite> Ref<T> named(std::string name)
{
    auto o = make<T>();
    o->setName(std::move(name));
    return o;
}

/// A sprite at (x, y) filled over (0, 0, w, h) of its own space.
inline Ref<Sprite> box(std::string name, double x, double y, double w, double h, double alpha = 1)
{
    auto s = named(std::move(name));
    s->graphics().beginFill(0x336699, alpha);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

inline Ref<Shape> filledShape(std::string name, double x, double y, double w, double h)
{
    auto s = named<Shape>(std::move(name));
    s->graphics().beginFill(0x993333);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

/// A stage on a loop with a virtual clock, whose frames tick the stage.
struct StageRig {
    VirtualClock clock;
    Loop loop{clock};
    Ref<Stage> stage = make<Stage>(800, 600);

    StageRig()
    {
        stage->setName("stage");
        loop.setRethrow(true);
        loop.setFrameHandler([this] { stage->tick(); }, [this] { return stage->wantsFrames(); });
    }
    void frames(int n) { loop.advance(Loop::FRAME_MS * n - 1); }
    /// The centre of an object's bounds on the stage, where a tap lands.
    Point centreOf(const DisplayObject& o) const
    {
        Rectangle r = o.getBounds(stage.operator->());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void tap(Point p)
    {
        stage->pointerDown(p.x, p.y);
        stage->pointerUp(p.x, p.y);
    }
    void tap(const DisplayObject& o) { tap(centreOf(o)); }
};

} // namespace platform::test
