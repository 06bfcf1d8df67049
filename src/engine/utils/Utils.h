#pragma once
// Static functions shared by the whole engine: class names, deep copies through the object
// encoding, platform tests and debug dumps.

#include "platform/core/Class.h"
#include "platform/core/Value.h"

#include <string>
#include <string_view>

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
} // namespace platform

namespace com::quorvane::utils {

class Callback;

class Utils {
public:
    Utils() = delete;

    /// The host answer for a file loaded from the local disk.
    static constexpr std::string_view LOCAL = "file:///";

    // Classes and names.
    /// What stands between "[class " and the first "]" of a class's or a text's text form.
    static std::string classRawName(const platform::Value& c);
    static bool isClass(const platform::Value& obj);
    /// The class of a qualified name or of a class's text form; throws when none has that name.
    static const platform::Class& stringToClass(std::string_view string);
    /// "package::Name" of a class, an object's class, a typed record, or the kind of a plain value.
    static std::string qualifiedClassName(const platform::Value& obj);
    static std::string getPackage(const platform::Value& obj);
    static std::string getMainPackage(const platform::Value& obj);
    static std::string removePackage(const platform::Value& obj);
    /// Registers the class for the object encoding under its qualified name; failures are traced.
    static void registerObject(const platform::Value& obj);
    static bool isExtending(const platform::Class* type, const platform::Class* superClass);

    // Copies.
    static platform::Value clone(const platform::Value& source);
    /// A deep copy whose first-level classes are carried as their text forms; a stored reference
    /// is returned itself.
    static platform::Value cloneKeepClass(const platform::Value& obj);
    /// A function cannot be copied, so it is refused; a stored reference is returned itself.
    static platform::Value cloneKeepClass(const Callback& obj);
    static void populateObjectsClasses(const platform::Value& obj);
    static platform::Array objectToArray(const platform::Value& obj);
    static bool compare(const platform::Value& obj1, const platform::Value& obj2);
    static platform::Array parseStringToArray(std::string_view string, bool twoDimensional = false);

    // Display.
    static void makeDisplayObjectUnresponsive(platform::DisplayObject& object);
    static void pauseClip(platform::MovieClip& mc, bool stopRoot = true);
    static void unpauseClip(platform::MovieClip& mc, bool playRoot = true);
    static double geObjectsDistance(const platform::DisplayObject& objA, const platform::DisplayObject& objB);
    static void dumpChildren(const platform::DisplayObjectContainer& p);

    // Platform.
    /// The host of the address a file was loaded from, without its first label unless `full`.
    static std::string getDomain(std::string_view url, bool full = false);
    /// Any angle in radians reduced into [0, 2π]; NaN for an infinite or NaN angle.
    static double normalizeAngle(double angle);
    static double roundToNearest(double value, double roundTo);
    /// The largest texture side that the GPU layer accepts; 2048 to start with on the baseline
    /// profiles ("baseline", "baselineConstrained"), 4096 on the others.
    static unsigned getTextureSizeLimitation(std::string_view profile = {});
    static bool isAndroid();
    static bool isIOS();
    static bool isMobile();
    /// Whether the runtime was built with its checks on.
    static bool isDebugPlayer();
    static bool isDebugBuild();
    static bool isReleaseBuild();

    // Debug output.
    static void browserLog(std::string_view msg, const platform::Value& caller = {});
    /// An indented dump; traced at level 0, returned at deeper levels.
    static std::string print_r(const platform::Value& obj, int level = 0, std::string output = {});
    static void dumpObject(const platform::Value& obj, std::string_view pref = {});
    static void dumpFonts();
    static void arrayCheck();
};

} // namespace com::quorvane::utils
