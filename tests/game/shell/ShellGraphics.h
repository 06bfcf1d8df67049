#pragma once
// The shell's graphics drawn in code under the art's class names, so that the shell's tests do
// not depend on the art: boxes, two-frame clips, text fields and boxes holding a text field at
// the places the tests tap.

#include "support/Drawn.h"

#include <string>
#include <vector>

namespace shelltest {

using testsupport::Part;

/// Registers a sprite class of that plain name once per process: a dark backdrop of the size
/// (none when zero) with the parts on top.
inline const platform::Class& drawn(const std::string& name, double width, double height, std::vector<Part> parts = {})
{
    return testsupport::drawn(name, width, height, width > 0 ? 0x202830 : 0, std::move(parts));
}

/// Menu_GD, Restartmsg_GD, AsyncLoader_GD and Popup_GD.
void drawShellGraphics();

} // namespace shelltest
