/*
 * Tests where the data and desktop directories are looked up, using the real process environment.
 * The fixture points HOME at a temporary folder and clears the XDG variables, so results do not
 * depend on the machine's own settings. Each variable is saved when the fixture is constructed and
 * put back when it is destroyed, after the test body and TearDown have run.
 */
#include "TempFolder.h"

#include "platform/io/UserDirectories.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

using namespace platform;

namespace {

/// Sets or clears an environment variable for one test, and restores it.
class EnvironmentVariable {
public:
    // Keeps the pointer, not a copy, so the name must outlive this object; string literals do. The
    // value is copied, because a later setenv may invalidate what getenv returned.
    explicit EnvironmentVariable(const char* name) : _name(name)
    {
        if (const char* v = std::getenv(name))
            _saved = v;
    }
    // A copy would restore the variable a second time, when it was destroyed.
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;
    ~EnvironmentVariable()
    {
        // An unset variable is unset again rather than left empty, since the two can mean
        // different things to a reader.
        if (_saved)
            ::setenv(_name, _saved->c_str(), 1);
        else
            ::unsetenv(_name);
    }
    void set(const std::string& value) { ::setenv(_name, value.c_str(), 1); }
    void clear() { ::unsetenv(_name); }

private:
    const char* _name;
    std::optional<std::string> _saved;
};

class UserDirectories : public TempFolder {
protected:
    void SetUp() override
    {
        // Has to run first, because it chooses the folder that HOME is set to.
        TempFolder::SetUp();
        home.set(dir.string());
        dataHome.clear();
        configHome.clear();
    }

    EnvironmentVariable home{"HOME"};
    EnvironmentVariable dataHome{"XDG_DATA_HOME"};
    EnvironmentVariable configHome{"XDG_CONFIG_HOME"};
};

} // namespace

TEST_F(UserDirectories, DataDirectoryFollowsXdgDataHome)
{
    EXPECT_EQ(dataDirectory("Runequay"), dir / ".local/share/Runequay");
    dataHome.set("/srv/data");
    EXPECT_EQ(dataDirectory("Runequay"), std::filesystem::path("/srv/data/Runequay"));
    dataHome.set("relative/data"); // not absolute: ignored
    EXPECT_EQ(dataDirectory("Runequay"), dir / ".local/share/Runequay");
    // Asking for the directory only computes a path and creates nothing.
    EXPECT_FALSE(std::filesystem::exists(dir / ".local"));
}

TEST_F(UserDirectories, DesktopComesFromUserDirsOrDefaults)
{
    struct Case {
        const char* name;
        std::optional<std::string> file; // contents of user-dirs.dirs, or none
        std::filesystem::path expected;
    };
    // A $HOME at the start of a value is replaced by the temporary folder, and "$HOME/" gives that
    // folder with no trailing slash. "$HOMEDesk" is refused because no slash follows the variable,
    // and "Desk" because it is relative; both fall back to Desktop.
    const std::vector<Case> cases = {
        {"no file", std::nullopt, dir / "Desktop"},
        {"relative to home",
         "# comment\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n",
         dir / "Schreibtisch"},
        {"absolute", "XDG_DESKTOP_DIR=\"/mnt/desk\"\n", "/mnt/desk"},
        {"escaped quote and spaces", "  XDG_DESKTOP_DIR=\"$HOME/My \\\"Desk\\\"\"\n", dir / "My \"Desk\""},
        {"home itself", "XDG_DESKTOP_DIR=\"$HOME/\"\n", dir},
        {"last line wins", "XDG_DESKTOP_DIR=\"$HOME/A\"\nXDG_DESKTOP_DIR=\"$HOME/B\"\n", dir / "B"},
        {"commented out", "#XDG_DESKTOP_DIR=\"$HOME/Hidden\"\n", dir / "Desktop"},
        {"not a path", "XDG_DESKTOP_DIR=\"Desk\"\nXDG_DESKTOP_DIR=\"$HOMEDesk\"\n", dir / "Desktop"},
    };
    std::filesystem::create_directories(dir / ".config");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file, so a case without contents really runs without one.
        std::filesystem::remove(dir / ".config" / "user-dirs.dirs");
        if (c.file)
            std::ofstream(dir / ".config" / "user-dirs.dirs") << *c.file;
        EXPECT_EQ(desktopDirectory(), c.expected);
    }
}

TEST_F(UserDirectories, UserDirsAreFoundUnderXdgConfigHome)
{
    // No .config folder is made here, so the file can be found only through XDG_CONFIG_HOME.
    std::filesystem::create_directories(dir / "conf");
    std::ofstream(dir / "conf" / "user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Elsewhere\"\n";
    configHome.set((dir / "conf").string());
    EXPECT_EQ(desktopDirectory(), dir / "Elsewhere");
}
