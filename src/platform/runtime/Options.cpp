/*
 * Turns the command line into an Options value or an exit code. The parser fills strings and
 * fields first; the device and size strings are converted next, and only when that has succeeded
 * do empty directories get their defaults. Failures reach the handlers at the end of the try block
 * as exceptions and give code 2; help and version give 0.
 */
#include "platform/runtime/Options.h"

#include "platform/io/UserDirectories.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string_view>

namespace platform {

std::optional<std::pair<int, int>> parseSize(const std::string& text)
{
    auto x = text.find('x');
    // At most four digits, so the stoi calls below cannot overflow. Empty halves, as in "x720",
    // signs and a second 'x', as in "1280x720x2", are refused here too.
    auto digits = [](std::string_view s) {
        return !s.empty() && s.size() <= 4 && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (x == std::string::npos || !digits(std::string_view(text).substr(0, x)) ||
        !digits(std::string_view(text).substr(x + 1)))
        return std::nullopt;
    int w = std::stoi(text.substr(0, x)), h = std::stoi(text.substr(x + 1));
    if (w < 200 || h < 200 || w > 8192 || h > 8192)
        return std::nullopt;
    return std::pair{w, h};
}

namespace {

/// The assets beside the program in a build folder, or under share/ of the prefix it was installed to.
std::string defaultAssets(const char* argv0)
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        exe = std::filesystem::absolute(argv0 ? argv0 : ".");
    // For /usr/bin/runequay the two candidates are /usr/bin/assets and /usr/share/runequay/assets.
    auto beside = exe.parent_path() / "assets";
    auto installed = exe.parent_path().parent_path() / "share" / "runequay" / "assets";
    // The folder beside the program wins when both exist, and is also the answer when neither
    // does.
    if (!std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec))
        return installed.string();
    return beside.string();
}

} // namespace

ParsedOptions parseOptions(int argc, const char* const* argv, const std::string& version)
{
    CLI::App app("Runequay: a word-puzzle escape game.", "runequay");
    Options o;
    std::string device = "android", size = "1280x720";
    app.add_option("--device", device, "android, ios or desktop")->capture_default_str();
    app.add_option("--size", size, "window size WxH")->capture_default_str();
    app.add_option("--data-dir", o.dataDir, "where save.dat goes (default: the device's storage)");
    app.add_option("--seed", o.seed, "seed of the random source");
    app.add_option(
        "--assets", o.assetsDir,
        "the application directory (default: assets beside the program, or share/runequay/assets of its prefix)");
    app.add_flag("--trace", o.trace, "print the debug trace on stderr");
    app.add_flag("--offline", o.offline, "the simulated phone has no network");
    app.set_version_flag("--version", "runequay " + version);
    try {
        app.parse(argc, argv);
        o.device = parseDeviceKind(device);
        auto parsed = parseSize(size);
        if (!parsed)
            throw std::invalid_argument("--size wants WxH, each side 200 to 8192, e.g. 1280x720; got '" + size + "'");
        std::tie(o.width, o.height) = *parsed;
    } catch (const CLI::CallForHelp&) {
        // This handler and the next must stand before the ParseError one: CLI11 derives both of
        // their types from ParseError, so it would catch them first and report an error.
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << "runequay " << version << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "runequay: " << e.what() << " (see --help)\n";
        return 2;
    } catch (const std::invalid_argument& e) {
        std::cerr << "runequay: " << e.what() << "\n";
        return 2;
    }
    if (o.assetsDir.empty())
        o.assetsDir = defaultAssets(argc > 0 ? argv[0] : nullptr);
    // Has to wait until the device is known, since the default depends on it.
    if (o.dataDir.empty())
        o.dataDir = o.device == DeviceKind::Desktop ? desktopDirectory() : dataDirectory("runequay");
    return o;
}

} // namespace platform
