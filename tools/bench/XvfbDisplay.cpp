/*
 * Forks Xvfb and learns its display number through a pipe; the constructor returns only once that
 * number has arrived, and the destructor ends and reaps the child.
 */
#include "XvfbDisplay.h"

#include <csignal>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

XvfbDisplay::XvfbDisplay()
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("no pipe for Xvfb");
    _pid = fork();
    if (_pid < 0)
        throw std::runtime_error("cannot start Xvfb");
    if (_pid == 0) {
        close(fds[0]);
        // Xvfb picks a free display and writes its number to this descriptor once it listens.
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2000x1200x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent's copy of the write end must go, or a child that dies early would never bring the
    // read below to end of file.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    // End of file before any digit also covers a failed exec.
    if (number.empty()) {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
        throw std::runtime_error("Xvfb did not start (is the package xvfb installed?)");
    }
    _name = ":" + number;
}

XvfbDisplay::~XvfbDisplay()
{
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
}

} // namespace bench
