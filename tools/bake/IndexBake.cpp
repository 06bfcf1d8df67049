/*
 * Merges the class lists of all the tree files into one index, which is written only when every
 * tree has been read. A class that two trees hold stops the bake, since the index has room for one
 * file per name.
 */
#include "bake/IndexBake.h"

#include "bake/BakeError.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace bake {

void bakeIndex(const fs::path& out, const std::vector<fs::path>& trees)
{
    nlohmann::ordered_json index = nlohmann::ordered_json::object();
    std::map<std::string, fs::path> seen;
    for (const fs::path& tree : trees) {
        std::ifstream in(tree);
        // With exceptions switched off, bad JSON gives a discarded value, so it ends in the same
        // error as a file without classes. A file that cannot be opened reads as empty and ends
        // there too.
        nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
        if (file.is_discarded() || !file.contains("classes"))
            throw BakeError(tree.string() + ": not a tree file");
        // Paths are kept relative to the output folder and with forward slashes:
        // out/graphics/Kit.json becomes "graphics/Kit.json".
        std::string relative = fs::relative(fs::absolute(tree), fs::absolute(out)).generic_string();
        for (const auto& [name, symbol] : file["classes"].items()) {
            if (auto [it, fresh] = seen.emplace(name, tree); !fresh)
                throw BakeError(tree.string() + ": class " + name + " is drawn in " + it->second.string() + " too");
            // The kind of class is known here, so the game need not read every tree at start-up.
            bool clip = symbol.value("clip", false) || symbol.at("frames").size() > 1;
            index[name] = {{"file", relative}, {"clip", clip}};
        }
    }
    fs::create_directories(out / "graphics");
    std::ofstream(out / "graphics" / "index.json") << index.dump(1) << "\n";
}

} // namespace bake
