/*
 * Gives the two rooms their runtime classes and makes one room method callable by name with
 * loosely typed arguments.
 */
#include "engine/support/ScreenFixture.h"

namespace enginetest {

PLATFORM_DEFINE_CLASS(RoomB, "test::RoomB", com::quorvane::display::Screen::staticClass())

const platform::Class& RoomA::staticClass()
{
    static platform::Class c("test::RoomA", &com::quorvane::display::Screen::staticClass(),
                             platform::factoryFor<RoomA>());
    static const bool methods = [] {
        c.addMethod("solved", [](platform::Object& self, std::span<const platform::Value> args) {
            // Without an argument the log shows -1, as in "RoomA.solved -1".
            dynamic_cast<RoomA&>(self).solved(args.empty() ? -1 : int(args[0].asNumber()));
            return platform::Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

} // namespace enginetest
