/*
 * Works out the data and desktop folders from the environment, the password database and the
 * user's `user-dirs.dirs` file. Each lookup falls back to a default under the home directory, so a
 * missing variable or file is not an error. The file is parsed by hand, covering just the shell
 * quoting that one assignment needs.
 */
#include "platform/io/UserDirectories.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

// An unset or empty HOME leads to the password database. If that fails too the path is empty, and
// the defaults built on it become relative.
std::filesystem::path homeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    // Holds the strings that `entry` points to, so it must outlive the copy into the returned
    // path.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

/// An absolute directory from the environment; the conventions say to ignore relative ones.
std::optional<std::filesystem::path> absoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || *value != '/')
        return std::nullopt;
    return std::filesystem::path(value);
}

/// The value of `XDG_DESKTOP_DIR="..."`: "$HOME/..." or an absolute path, shell-quoted.
std::optional<std::filesystem::path> parseDesktopLine(std::string_view line, const std::filesystem::path& home)
{
    constexpr std::string_view key = "XDG_DESKTOP_DIR=";
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    if (!line.starts_with(key))
        return std::nullopt;
    line.remove_prefix(key.size());
    // A quoted value runs to its closing quote; an unquoted one ends at a blank or `#`.
    bool quoted = line.starts_with('"');
    if (quoted)
        line.remove_prefix(1);
    std::string value;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted && c == '"')
            break;
        if (!quoted && (c == ' ' || c == '\t' || c == '#'))
            break;
        // A backslash takes the next character literally, so `\"` does not end a quoted value. One
        // at the very end of the line is kept.
        if (c == '\\' && i + 1 < line.size())
            c = line[++i];
        value += c;
    }
    constexpr std::string_view homeVariable = "$HOME";
    if (std::string_view(value).starts_with(homeVariable)) {
        std::string rest = value.substr(homeVariable.size());
        // Rejects a longer variable name such as `$HOMEDIR`.
        if (!rest.empty() && rest.front() != '/')
            return std::nullopt;
        // `$HOME/Desk` leaves `/Desk`, and its slash is dropped because joining an absolute path
        // would replace `home`. `$HOME` and `$HOME/` both mean the home directory itself.
        return rest.find_first_not_of('/') == std::string::npos ? home : home / rest.substr(1);
    }
    if (value.starts_with('/'))
        return std::filesystem::path(value);
    return std::nullopt;
}

} // namespace

std::filesystem::path dataDirectory(std::string_view appName)
{
    std::filesystem::path base = absoluteFromEnvironment("XDG_DATA_HOME").value_or(homeDirectory() / ".local/share");
    return base / appName;
}

std::filesystem::path desktopDirectory()
{
    std::filesystem::path home = homeDirectory();
    std::filesystem::path config = absoluteFromEnvironment("XDG_CONFIG_HOME").value_or(home / ".config");
    // A file that cannot be opened yields no lines, which leaves the default in force.
    std::ifstream file(config / "user-dirs.dirs");
    std::optional<std::filesystem::path> desktop;
    for (std::string line; std::getline(file, line);)
        if (auto found = parseDesktopLine(line, home))
            desktop = found; // the last assignment wins, as when the shell sources the file
    return desktop.value_or(home / "Desktop");
}

} // namespace platform
