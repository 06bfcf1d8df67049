#pragma once
// Where the user's files go on a desktop system, by the freedesktop conventions. Nothing is created.

#include <filesystem>
#include <string_view>

namespace platform {

/// $XDG_DATA_HOME (when absolute) or ~/.local/share, followed by the application's folder.
[[nodiscard]] std::filesystem::path dataDirectory(std::string_view appName);

/// The desktop named in the user's user-dirs.dirs, else ~/Desktop.
[[nodiscard]] std::filesystem::path desktopDirectory();

} // namespace platform
