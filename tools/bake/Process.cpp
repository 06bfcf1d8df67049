/*
 * Starts a child process with its stdout and stderr joined in one pipe, collects everything it
 * writes, then waits for its exit status. The argument list must hold at least the program's name.
 */
#include "bake/Process.h"

#include "bake/BakeError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bake {

namespace {

struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
};

} // namespace

std::string runProgram(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // The spawn call finds the end of the arguments by this null.
    args.push_back(nullptr);

    int out[2];
    // Close-on-exec keeps the raw pipe ends out of the program; the copies that dup2 makes at 1
    // and 2 stay open.
    if (pipe2(out, O_CLOEXEC) != 0)
        throw BakeError(argv[0] + ": " + std::strerror(errno));
    SpawnActions spawn;
    posix_spawn_file_actions_addopen(&spawn.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&spawn.actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&spawn.actions, out[1], 2);
    pid_t pid = 0;
    int started = posix_spawnp(&pid, args[0], &spawn.actions, nullptr, args.data(), environ);
    // The parent must drop its writing end, or the read loop would never see the end of the pipe.
    close(out[1]);
    // posix_spawnp returns its error number instead of setting errno.
    if (started != 0) {
        close(out[0]);
        throw BakeError(argv[0] + ": cannot run it: " + std::strerror(started));
    }

    // One pipe carries both streams, so reading it to the end cannot block the child.
    std::string output;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal counts as failed too, though it has no exit status.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
            output.pop_back();
        throw BakeError(argv[0] + " failed: " + output);
    }
    return output;
}

} // namespace bake
