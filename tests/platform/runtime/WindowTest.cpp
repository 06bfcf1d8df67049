// A real window under a virtual X server, tapped from outside with xdotool.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;
};

/// Starts a program (found on PATH) with DISPLAY set; its stdout (or, with `captureFd`, that
/// descriptor of the child) can be read when `capture`.
Child spawn(std::vector<std::string> argv, const std::string& display, bool capture, int captureFd = STDOUT_FILENO)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0 && std::string(*e).rfind("SDL_VIDEODRIVER=", 0) != 0)
            env.emplace_back(*e);
    env.push_back("DISPLAY=" + display);
    env.push_back("SDL_VIDEODRIVER=x11"); // the tests' own setting is a window-less driver
    auto pointers = [](std::vector<std::string>& v) {
        std::vector<char*> p;
        for (auto& s : v)
            p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    };
    auto args = pointers(argv);
    auto envp = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (capture) {
        EXPECT_EQ(pipe(pipeFds), 0);
        // The read end may itself sit on `captureFd`, so it is closed before the write end moves there.
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], captureFd);
        if (pipeFds[1] != captureFd)
            posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    }
    Child c;
    int rc = posix_spawnp(&c.pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (capture) {
        close(pipeFds[1]);
        c.out = fdopen(pipeFds[0], "r");
    }
    if (rc != 0)
        c.pid = -1;
    return c;
}

int waitFor(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runTool(std::vector<std::string> argv, const std::string& display)
{
    Child c = spawn(std::move(argv), display, false);
    return c.pid < 0 ? -1 : waitFor(c.pid);
}

std::string readLine(FILE* f)
{
    char buf[256] = {};
    return std::fgets(buf, sizeof buf, f) ? std::string(buf) : std::string();
}

bool onPath(const char* tool)
{
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "";
    for (size_t at = 0; at <= all.size();) {
        size_t end = all.find(':', at);
        std::string dir = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return false;
}

/// The colour of one screen pixel, as ImageMagick reads it from a screenshot of the root window.
std::string pixelAt(const std::string& display, int x, int y)
{
    auto shot = std::filesystem::temp_directory_path() / ("runequay-window-" + std::to_string(getpid()) + ".png");
    if (runTool({"import", "-window", "root", shot.string()}, display) != 0)
        return "";
    std::vector<std::string> argv = {"convert", shot.string(), "-format",
                                     "%[pixel:p{" + std::to_string(x) + "," + std::to_string(y) + "}]", "info:-"};
    Child c = spawn(argv, display, true);
    std::string colour = readLine(c.out);
    fclose(c.out);
    waitFor(c.pid);
    std::filesystem::remove(shot);
    return colour;
}

} // namespace

TEST(Window, ARealWindowShowsTheGraphicAndTakesATap)
{
    for (const char* tool : {"Xvfb", "xdotool", "import", "convert"})
        if (!onPath(tool))
            GTEST_SKIP() << tool << " is not installed";
    // The server picks a free display itself and names it on descriptor 3 once it takes clients.
    Child server = spawn({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1280x720x24"}, "", true, 3);
    ASSERT_GT(server.pid, 0);
    std::string number = readLine(server.out);
    fclose(server.out);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    std::string display = ":" + number.substr(0, number.find('\n'));

    Child probe = spawn({RQ_WINDOW_PROBE, RQ_FIXTURE_ASSETS}, display, true);
    ASSERT_GT(probe.pid, 0);
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(readLine(probe.out).c_str(), "button %d %d", &x, &y), 2);
    EXPECT_EQ(runTool({"timeout", "20", "xdotool", "search", "--sync", "--name", "Runequay"}, display), 0);

    // The window is at the screen's top-left corner under a bare server; its button shows once the
    // first picture is drawn, which takes a moment on a busy machine.
    const std::string button = "srgb(224,160,48)";
    std::string seen;
    for (int tries = 0; tries < 50 && seen != button; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        seen = pixelAt(display, x, y);
    }
    EXPECT_EQ(seen, button);
    // Keys type into the focused input field.
    EXPECT_EQ(runTool({"xdotool", "type", "--delay", "50", "ok"}, display), 0);
    std::string typed;
    for (int lines = 0; lines < 2 && typed != "typed ok\n"; ++lines)
        typed = readLine(probe.out);
    EXPECT_EQ(typed, "typed ok\n");
    EXPECT_EQ(runTool({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"}, display),
              0);
    EXPECT_EQ(readLine(probe.out), "clicked\n");
    EXPECT_EQ(waitFor(probe.pid), 0);
    fclose(probe.out);
    kill(server.pid, SIGTERM);
    waitFor(server.pid);
}
