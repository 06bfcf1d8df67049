// bench [--size WxH]... [--display :N] [--assets DIR] [--storage DIR] [--shots DIR] [--quick] [--verbose]: the real
// game's speed and memory in a window under Xvfb, each figure beside its yardstick from the same run.

#include "Benchmark.h"
#include "Table.h"
#include "XvfbDisplay.h"

#include "platform/runtime/Options.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Counts regular files at every depth, with 1 MB as 1024 * 1024 bytes. A folder that cannot be
// read throws, which main reports with status 1.
double directoryMb(const fs::path& dir)
{
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    return double(bytes) / (1024 * 1024);
}

fs::path besideProgram(const char* argv0, const char* name)
{
    // The link names the running binary even when it was started through PATH, where argv[0] may
    // hold no folder; argv[0] serves only when the link cannot be read.
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::path(argv0) : self).parent_path() / name;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Plays the real game in a window under Xvfb and prints its speed and memory against "
                 "yardsticks measured in the same run"};
    std::vector<std::string> sizes{"1280x720", "1920x1080"};
    std::string display, assets = besideProgram(argv[0], "assets").string();
    std::string storage = (fs::temp_directory_path() / fmt::format("runequay-bench-{}", getpid())).string();
    bool verbose = false, quick = false;
    app.add_option("--size", sizes, "window sizes, WxH; the memory figures are taken at 1280x720");
    app.add_option("--display", display, "an X display to use instead of a new Xvfb");
    app.add_option("--assets", assets, "the application directory");
    app.add_option("--storage", storage, "a scratch folder for the save file (emptied)");
    std::string shots;
    app.add_option("--shots", shots, "a folder for a picture of each measured scene");
    app.add_flag("--quick", quick, "leave out the whole game and its memory figures");
    app.add_flag("--verbose", verbose, "say what each step measured on stderr");
    CLI11_PARSE(app, argc, argv);

    try {
        // Declared outside the loop so that one display serves every size and outlives each
        // sitting; it ends when the try block is left, also by an exception.
        std::optional<bench::XvfbDisplay> xvfb;
        if (display.empty()) {
            xvfb.emplace();
            display = xvfb->name();
        }
        // Set before a sitting opens its window, and overwriting an inherited DISPLAY. An
        // inherited SDL_VIDEODRIVER could steer SDL to a driver that ignores this display.
        setenv("DISPLAY", display.c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        // Without a sound card the music is still mixed in real time, as a phone would.
        if (access("/dev/snd", F_OK) != 0)
            setenv("ALSOFT_DRIVERS", "null", 0);

        bench::Table table;
        for (const std::string& size : sizes) {
            auto parsed = platform::parseSize(size);
            if (!parsed) {
                std::cerr << "bench: --size wants WxH, not '" << size << "'\n";
                return 2;
            }
            bench::BenchOptions options;
            std::tie(options.width, options.height) = *parsed;
            options.assets = assets;
            options.storage = storage;
            // Compared as text, so the whole game is played only for a size written exactly
            // 1280x720, and not when --quick is given.
            options.wholeGame = !quick && size == "1280x720";
            options.verbose = verbose;
            options.shots = shots;
            // The temporary is destroyed at the end of this statement, so one sitting is over
            // before the next size starts, while its rows stay in the shared table.
            bench::Benchmark(options).run(table);
        }
        // Belongs to no window size, hence the "-". Having no yardstick, it is held to 80 MB
        // directly instead of to a ratio.
        table.add({"-", "baked assets", directoryMb(assets), "MB", std::nullopt, 80});
        table.print(std::cout);
        // Status 1 stands for a figure over its limit as well as for an exception; 2 is kept for a
        // malformed size.
        return table.allOk() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "bench: " << e.what() << "\n";
        return 1;
    }
}
