#pragma once

#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace bake {

/// One SVG source with its xi:included kits spliced in. Every element remembers the file and line
/// it came from, so that a refusal can name them.
class Source {
public:
    explicit Source(const std::filesystem::path& file);

    /// The source's <svg>, which the bake may rewrite in memory.
    [[nodiscard]] pugi::xml_node root() const;
    pugi::xml_document& document();
    /// The source first, then each included file.
    [[nodiscard]] std::vector<std::filesystem::path> files() const;

    /// "FILE: element <g id=...> (line N)".
    [[nodiscard]] std::string where(pugi::xml_node element) const;
    [[noreturn]] void fail(pugi::xml_node element, const std::string& what) const;
    /// The folder that the element's relative references start from.
    [[nodiscard]] std::filesystem::path folderOf(pugi::xml_node element) const;

private:
    struct File {
        std::filesystem::path path;
        std::string text;
        std::unique_ptr<pugi::xml_document> document;
    };
    struct Origin {
        size_t file;
        ptrdiff_t offset;
    };

    size_t load(const std::filesystem::path& path, pugi::xml_node includer);
    void expandIncludes(pugi::xml_node node, std::vector<std::filesystem::path>& chain);
    pugi::xml_node copyInto(pugi::xml_node parent, pugi::xml_node before, pugi::xml_node from);
    void remember(pugi::xml_node node, size_t file);
    [[nodiscard]] const Origin* originOf(pugi::xml_node node) const;

    std::vector<File> _files;
    std::unordered_map<pugi::xml_node_struct*, Origin> _origins;
};

/// The namespace URI of an element, from the xmlns declarations above it.
std::string namespaceOf(pugi::xml_node element);
/// The name without its prefix.
std::string localName(pugi::xml_node element);

} // namespace bake
