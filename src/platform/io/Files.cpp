/*
 * Reads, replaces and deletes whole files through POSIX and stdio calls, and turns failures into
 * text that names the step, the path and the system's reason. A write first clears leftovers of
 * dead processes, then runs one AtomicWrite, whose steps must stay in order: the data has to be on
 * disk before the rename makes it visible. The object's destructor cleans up after whichever step
 * failed. Two atomics are shared by all writes: a counter that keeps temporary names apart and a
 * fault that the next write consumes.
 */
#include "platform/io/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace platform {

namespace {

// Matches no WriteStep, as those count up from 0.
constexpr int noFault = -1;
std::atomic<int> s_faultAt{noFault};
std::atomic<unsigned> s_temporaries{0};

const char* stepName(WriteStep step)
{
    switch (step) {
    case WriteStep::Open:
        return "creating";
    case WriteStep::Write:
        return "writing";
    case WriteStep::Flush:
        return "flushing";
    case WriteStep::Sync:
        return "syncing";
    case WriteStep::Rename:
        return "renaming";
    }
    return "?";
}

std::string describe(const std::string& what, const std::filesystem::path& path, int error)
{
    return what + " " + path.string() + ": " + std::strerror(error);
}

/// A write under way: its temporary is removed unless it was renamed into place.
class AtomicWrite {
public:
    // The second write of process 41 to `save.dat` uses `save.dat.tmp-41-1`: the process id
    // separates processes, the counter separates writes within one. The temporary sits in the
    // target's folder because a rename cannot cross file systems. removeDeadTemporaries parses
    // this name, so the two must change together.
    AtomicWrite(const std::filesystem::path& target, int faultAt) : _target(target), _faultAt(faultAt)
    {
        _temporary = target;
        _temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(s_temporaries++);
    }
    AtomicWrite(const AtomicWrite&) = delete;
    AtomicWrite& operator=(const AtomicWrite&) = delete;
    // Closes before unlinking. `_created` keeps a failed open from deleting a file that this write
    // did not make.
    ~AtomicWrite()
    {
        if (_file)
            std::fclose(_file);
        if (_created && !_renamed)
            ::unlink(_temporary.c_str());
    }

    // Meant to be called once per object. Each step returns at its first failure and leaves the
    // cleanup to the destructor.
    IoStatus run(std::span<const uint8_t> bytes)
    {
        if (!step(WriteStep::Open, [&] {
                // The `x` makes the open fail if the name already exists, so another writer's
                // temporary is not overwritten.
                _file = std::fopen(_temporary.c_str(), "wbx");
                _created = _file != nullptr;
                return _created;
            }))
            return failure(WriteStep::Open);
        if (!step(WriteStep::Write,
                  [&] { return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), _file) == bytes.size(); }))
            return failure(WriteStep::Write);
        // fflush moves stdio's buffer to the kernel and fsync moves the kernel's copy to disk. In
        // the other order, buffered bytes would miss the sync.
        if (!step(WriteStep::Flush, [&] { return std::fflush(_file) == 0; }))
            return failure(WriteStep::Flush);
        if (!step(WriteStep::Sync, [&] { return ::fsync(::fileno(_file)) == 0; }))
            return failure(WriteStep::Sync);
        // The pointer is cleared first because a stream is gone even when fclose fails; the
        // destructor must not close it again.
        int closed = std::fclose(std::exchange(_file, nullptr));
        if (closed != 0)
            return IoStatus{describe("closing", _temporary, errno)};
        if (!step(WriteStep::Rename, [&] { return std::rename(_temporary.c_str(), _target.c_str()) == 0; }))
            return failure(WriteStep::Rename);
        // From here the temporary's name no longer exists, and the write counts as done whatever
        // the folder's sync does.
        _renamed = true;
        syncFolder();
        return {};
    }

private:
    // Runs one step, or fails it with EIO if it is the one chosen for a fault. Clearing errno
    // first keeps an older error out of the message.
    template <class F> bool step(WriteStep s, F&& act)
    {
        if (_faultAt == static_cast<int>(s)) {
            errno = EIO;
            return false;
        }
        errno = 0;
        return act();
    }

    IoStatus failure(WriteStep s) const
    {
        // A step can fail without setting errno; EIO then stands in, so the text does not report
        // success as the reason.
        int error = errno ? errno : EIO;
        return IoStatus{describe(std::string(stepName(s)) + (s == WriteStep::Rename ? " into place" : ""),
                                 s == WriteStep::Rename ? _target : _temporary, error)};
    }

    void syncFolder() const
    {
        // A bare file name has no parent path; its folder is the current one.
        std::filesystem::path folder = _target.parent_path();
        int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return;
        ::fsync(fd);
        ::close(fd);
    }

    std::filesystem::path _target;
    std::filesystem::path _temporary;
    int _faultAt;
    std::FILE* _file = nullptr;
    bool _created = false;
    bool _renamed = false;
};

} // namespace

FileContents readFile(const std::filesystem::path& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Leaves both members empty, which FileContents reads as a missing file rather than an
        // error.
        if (errno == ENOENT)
            return {};
        return {std::nullopt, describe("opening", path, errno)};
    }
    // The bytes are present from the start, so an empty file gives an empty block and is not taken
    // for a missing one.
    FileContents result{Bytes{}, {}};
    uint8_t buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        // A signal may interrupt a read before any data arrives, which is no failure. Otherwise
        // errno is saved before close can change it.
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int error = errno;
            ::close(fd);
            return {std::nullopt, describe("reading", path, error)};
        }
        result.bytes->insert(result.bytes->end(), buffer, buffer + n);
    }
    ::close(fd);
    return result;
}

/// Removes the temporaries beside `target` of writers that died before renaming theirs, so that a
/// game killed in its saves does not fill its storage with them.
void removeDeadTemporaries(const std::filesystem::path& target)
{
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        // In `save.dat.tmp-41-1` the number parsed is 41 and `end` stops at the dash. Names of
        // another shape are left alone, and so are this process's own, since another thread may
        // still be writing one.
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || *end != '-' || pid == ::getpid())
            continue;
        // Signal 0 delivers nothing and only tests whether the process exists. Just ESRCH proves
        // it gone; a refusal for lack of permission means it is alive.
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlink(it->path().c_str());
    }
}

IoStatus writeFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    removeDeadTemporaries(path);
    // The exchange takes the fault and resets it in one step, so just one write fails.
    AtomicWrite write(path, s_faultAt.exchange(noFault));
    return write.run(bytes);
}

IoStatus deleteFile(const std::filesystem::path& path)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return {};
    return IoStatus{describe("deleting", path, errno)};
}

bool fileExists(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

IoStatus ensureDirectory(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec)
        return IoStatus{"creating the folder " + path.string() + ": " + ec.message()};
    // Covers a path that exists as something other than a folder without create_directories having
    // reported it.
    if (!std::filesystem::is_directory(path, ec))
        return IoStatus{"creating the folder " + path.string() + ": " + std::strerror(ENOTDIR)};
    return {};
}

void failNextAtomicWriteAt(WriteStep step) { s_faultAt = static_cast<int>(step); }

} // namespace platform
