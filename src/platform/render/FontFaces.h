#pragma once
// The font files of a folder by family and style, so that a format's "Vollkorn", bold, finds
// Vollkorn-Bold.ttf. The folder is read once.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FontFaces {
public:
    struct Face {
        std::string family;
        /// As the file names it: "Regular", "Bold Italic", "SemiBold"...
        std::string style;
        bool bold = false;
        bool italic = false;
        std::filesystem::path path;
    };

    /// Reads every TrueType and OpenType file below `folder`; unreadable files are skipped.
    explicit FontFaces(const std::filesystem::path& folder);

    [[nodiscard]] const std::vector<Face>& faces() const noexcept { return _faces; }
    /// The face of that family (letter case aside) nearest to the style asked for; a family named
    /// with its style ("Quicksand Bold") is understood too. Unknown families get the default face;
    /// null only when the folder has no fonts.
    [[nodiscard]] const Face* find(std::string_view family, bool bold, bool italic) const;
    /// The regular face of the first family, by name.
    [[nodiscard]] const Face* defaultFace() const noexcept { return _default; }

private:
    [[nodiscard]] const Face* nearest(std::string_view family, bool bold, bool italic) const;

    std::vector<Face> _faces;
    const Face* _default = nullptr;
    /// Families asked for and not found, each traced once.
    mutable std::set<std::string, std::less<>> _missing;
};

} // namespace platform
