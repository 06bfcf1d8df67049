#pragma once
// The topmost shown object of an instance name, for tests that tap what a player sees.

#include "platform/display/DisplayObjectContainer.h"

#include <string>

namespace testsupport {

inline platform::DisplayObject* findShown(platform::DisplayObject& root, const std::string& name)
{
    if (!root.visible())
        return nullptr;
    if (root.name() == name)
        return &root;
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&root))
        for (std::size_t i = c->numChildren(); i-- > 0;)
            if (platform::DisplayObject* found = findShown(c->getChildAt(i), name))
                return found;
    return nullptr;
}

} // namespace testsupport
