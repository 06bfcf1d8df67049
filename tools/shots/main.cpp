// shots [FIRST [LAST]] [--size WxH] [--out DIR] [--art DIR]: the screenshot tour of the game.

#include "Tour.h"

#include "platform/runtime/Options.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

// Returns 0 after a complete tour, 1 when the tour throws and 2 for a reversed range or a bad
// size; CLI11_PARSE returns by itself on its own errors and on --help.
int main(int argc, char** argv)
{
    CLI::App app{"Plays the game headless and writes what a player would see: build/shots/screens/, one "
                 "folder per level and answers.tsv"};
    shots::TourOptions options;
    // A simulated phone: the touch screen that the game is made for, online without reaching the network.
    options.platform.device = platform::DeviceKind::Android;
    std::string size = "1280x720";
    options.out = "build/shots";
    options.art = "art";
    app.add_option("FIRST", options.first, "first level (0 is the tutorial)")->check(CLI::Range(0, 200));
    app.add_option("LAST", options.last, "last level")->check(CLI::Range(0, 200));
    app.add_option("--size", size, "screen size, WxH");
    app.add_option("--out", options.out, "where the pictures go");
    app.add_option("--art", options.art, "the art sources");
    app.add_option("--assets", options.platform.assetsDir, "the application directory");
    app.add_flag("--trace", options.platform.trace, "print the game's debug trace on stderr");
    CLI11_PARSE(app, argc, argv);
    // One number means one level: "7" tours 7 to 7, while no number keeps the default 0 to 200.
    if (app.count("FIRST") && !app.count("LAST"))
        options.last = options.first;
    // The range checks above look at each number alone, so "9 3" gets through them and must be
    // stopped here.
    if (options.last < options.first) {
        std::cerr << "shots: LAST comes before FIRST\n";
        return 2;
    }
    auto parsed = platform::parseSize(size);
    if (!parsed) {
        std::cerr << "shots: --size wants WxH, each from 200 to 8192, not '" << size << "'\n";
        return 2;
    }
    std::tie(options.platform.width, options.platform.height) = *parsed;
    try {
        // The Tour is a temporary, so its destructor removes the game's storage when run()
        // returns, and also when run() throws, before the handler prints the message.
        shots::Tour(options).run();
    } catch (const std::exception& e) {
        std::cerr << "shots: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
