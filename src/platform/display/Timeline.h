#pragma once
// The frames of a clip: which children each frame shows and where. A child is known by its
// id across frames, so one that shows in two frames is one object.

#include "platform/core/Ref.h"
#include "platform/geom/Matrix.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class DisplayObject;

struct TimelineChild {
    int id = 0;
    std::string name;
    Matrix matrix;
    double alpha = 1;
    /// Applied when the child is made; code may hide it later without the timeline undoing it.
    bool visible = true;
    /// Makes the child the first time it shows.
    std::function<Ref<DisplayObject>()> create;
};

struct TimelineFrame {
    std::string label;
    /// Bottom first.
    std::vector<TimelineChild> children;
};

struct Timeline {
    std::vector<TimelineFrame> frames;
};

} // namespace platform
