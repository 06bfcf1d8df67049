/*
 * Describes VersionController to the class registry, so that three of its methods can be called by
 * name with loosely typed values. The wrappers turn their arguments into text or a flag, forward
 * them and return a default Value.
 */
#include "services/VersionController.h"

#include "platform/core/Class.h"

#include <span>
#include <string>

namespace com::quorvane::utils {

namespace {

// A missing or non-string argument becomes empty text, which link ignores as an address.
std::string text(std::span<const platform::Value> args, std::size_t i)
{
    return i < args.size() && args[i].isString() ? args[i].asString() : std::string();
}

const platform::Class& controllerClass()
{
    static platform::Class c("com.quorvane.utils::VersionController", nullptr);
    // A static initialiser runs once, so repeated registerClass calls do not add the methods
    // again.
    static const bool methods = [] {
        using Args = std::span<const platform::Value>;
        c.addStaticMethod("link", [](Args args) {
            VersionController::link(text(args, 0), text(args, 1), text(args, 2));
            return platform::Value();
        });
        c.addStaticMethod("logMetric", [](Args args) {
            VersionController::logMetric(text(args, 0), text(args, 1));
            return platform::Value();
        });
        c.addStaticMethod("sponsorLink", [](Args args) {
            VersionController::sponsorLink(text(args, 0), text(args, 1), args.size() > 2 && args[2].truthy());
            return platform::Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

} // namespace

void VersionController::registerClass() { platform::ClassRegistry::global().addStatic(controllerClass()); }

} // namespace com::quorvane::utils
