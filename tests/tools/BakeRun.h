#pragma once
// A temporary folder in which tests write sources and run the real bake program on them.

#include "bake/BakeError.h"
#include "bake/Process.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

class BakeRun {
public:
    BakeRun()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bake-test-XXXXXX").string();
        _dir = mkdtemp(pattern.data());
    }
    ~BakeRun() { std::filesystem::remove_all(_dir); }
    BakeRun(const BakeRun&) = delete;
    BakeRun& operator=(const BakeRun&) = delete;

    [[nodiscard]] const std::filesystem::path& dir() const { return _dir; }
    [[nodiscard]] std::filesystem::path out() const { return _dir / "out"; }

    std::filesystem::path write(const std::string& name, const std::string& text) const
    {
        std::filesystem::path file = _dir / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file;
    }

    /// Bakes a source that must bake, and returns its tree file.
    nlohmann::json svg(const std::string& name, const std::vector<std::string>& extra = {}) const
    {
        std::vector<std::string> args{BAKE_PROGRAM, "svg", (_dir / name).string(), out().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        try {
            bake::runProgram(args);
        } catch (const bake::BakeError& e) {
            ADD_FAILURE() << e.what();
            return {};
        }
        std::ifstream in(out() / "graphics" / (std::filesystem::path(name).stem().string() + ".json"));
        return nlohmann::json::parse(in);
    }

    /// Runs the bake on arguments that it must refuse, and returns what it said.
    [[nodiscard]] std::string refusal(const std::vector<std::string>& args) const
    {
        std::vector<std::string> all{BAKE_PROGRAM};
        all.insert(all.end(), args.begin(), args.end());
        try {
            bake::runProgram(all);
        } catch (const bake::BakeError& e) {
            return e.what();
        }
        ADD_FAILURE() << "the bake accepted it";
        return {};
    }

private:
    std::filesystem::path _dir;
};

/// An SVG document of the size the tests use, with a face for its text.
inline std::string drawing(const std::string& body, const std::string& attributes = "")
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xi=\"http://www.w3.org/2001/XInclude\" width=\"400\" "
           "height=\"300\" font-family=\"Quicksand\"" +
           attributes + ">\n" + body + "\n</svg>\n";
}
