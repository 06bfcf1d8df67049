#pragma once
// Which object a pointer event at a stage point goes to.

#include "platform/geom/Point.h"

namespace platform {

class DisplayObject;
class DisplayObjectContainer;
class InteractiveObject;

/// Interactive children are searched top first; a bare shape or picture counts for the container
/// holding it only when nothing interactive beneath it in that container is hit, so it never hides
/// the objects it lies over. Invisible objects are skipped; clear fills count.
class HitSearch {
public:
    explicit HitSearch(Point stagePoint) : _stagePoint(stagePoint) {}

    /// The target inside `c` (or `c` itself) at `local`, a point in `c`'s space; null when the search
    /// must go on below `c`. The stage is never its own result.
    InteractiveObject* container(DisplayObjectContainer& c, Point local, bool isStage);

private:
    bool areaHit(const DisplayObject& area) const;

    Point _stagePoint;
};

} // namespace platform
