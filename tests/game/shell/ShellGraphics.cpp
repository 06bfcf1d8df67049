/*
 * Registers the shell's graphics with the child names that the tests look up and tap, such as
 * `startbtn`. Launch calls it before making the application, and repeated launches are fine since
 * `drawn` registers a name once.
 */
#include "ShellGraphics.h"

namespace shelltest {

void drawShellGraphics()
{
    using testsupport::box;
    using testsupport::clip;
    using testsupport::text;
    drawn("Menu_GD", 1280, 960,
          {box("startbtn", {540, 600, 200, 100}), box("levelbtn", {540, 720, 200, 80}),
           clip("gameservicebtn", {1100, 700, 120, 120})});
    drawn("Restartmsg_GD", 1280, 960,
          {text("beforeresettxt", {340, 300, 600, 160}), box("cancelbtn", {400, 560, 200, 100}),
           box("confirmbtn", {680, 560, 200, 100})});
    drawn("AsyncLoader_GD", 0, 0, {box("spinner", {0, 0, 80, 80})});
    drawn("Popup_GD", 1280, 960, {box("closebtn", {1100, 40, 112, 112})});
}

} // namespace shelltest
