// The asset bake: SVG art into trees and pictures, ABC tunes into MP3, and the index of classes.

#include "bake/BakeError.h"
#include "bake/IndexBake.h"
#include "bake/SoundBake.h"
#include "bake/SvgBake.h"

#include <CLI/CLI.hpp>
#include <iostream>

// Returns 0 on success and 1 when a bake throws, so a calling build can stop. Exactly one
// subcommand is required, which lets the last branch below stand for sound without a test.
int main(int argc, char** argv)
{
    CLI::App app{"Bakes the art and sound sources into the application directory"};
    app.require_subcommand(1);

    // Shared between subcommands: only one is parsed per run, so the options bound to the same
    // string cannot overwrite each other.
    std::string source, out, depfile;
    CLI::App* svg = app.add_subcommand("svg", "an SVG source into trees, leaves and pictures");
    svg->add_option("source", source, "the SVG")->required()->check(CLI::ExistingFile);
    svg->add_option("out", out, "the application directory")->required();
    svg->add_option("--depfile", depfile, "where to list the files that the bake read");

    std::vector<std::string> trees;
    CLI::App* index = app.add_subcommand("index", "the index of every class");
    index->add_option("out", out, "the application directory")->required();
    index->add_option("trees", trees, "the tree files");

    std::string mp3;
    CLI::App* sound = app.add_subcommand("sound", "an ABC tune into an MP3");
    sound->add_option("source", source, "the ABC tune")->required()->check(CLI::ExistingFile);
    sound->add_option("mp3", mp3, "the MP3 to write")->required();

    // On a parse error or a help request this macro prints the message and returns from main with
    // CLI11's own exit code.
    CLI11_PARSE(app, argc, argv);
    try {
        if (svg->parsed())
            bake::bakeSvg(source, out, depfile.empty() ? std::nullopt : std::optional<std::filesystem::path>(depfile));
        else if (index->parsed())
            bake::bakeIndex(out, {trees.begin(), trees.end()});
        else
            bake::bakeSound(source, mp3);
    } catch (const bake::BakeError& e) {
        // A BakeError's text is printed as it stands; other exceptions get a prefix that tells
        // which tool failed.
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "bake: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
