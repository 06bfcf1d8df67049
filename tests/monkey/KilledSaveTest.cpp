// The save file of a game killed at any moment of a save (RQ_KILLS times; `./run fuzz` kills a
// thousand), and of saves whose writing fails at each step in turn: the next start finds the old
// record or the new one, never less and never damage.

#include "engine/utils/SaveSystem.h"
#include "game/registry/ENUM.h"
#include "platform/core/Value.h"
#include "platform/io/AmfReader.h"
#include "platform/io/Deflate.h"
#include "platform/io/Files.h"
#include "platform/runtime/Platform.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using com::quorvane::utils::SaveSystem;
using Runequay::ENUM;

platform::Options storageAt(const fs::path& dir)
{
    platform::Options o;
    o.device = platform::DeviceKind::Desktop;
    o.dataDir = dir.string();
    o.assetsDir = RQ_FIXTURE_ASSETS;
    return o;
}

/// The game's own start: the registry is the save file's one sub-save.
void startSaving() { SaveSystem::init("save.dat", {platform::Value(ENUM::saveClass())}); }

/// The diamonds in the file as the game's reader finds them; nothing when it is missing or damaged.
std::optional<unsigned> savedDiamonds(const fs::path& file)
{
    platform::FileContents read = platform::readFile(file);
    if (!read.ok() || !read.bytes)
        return std::nullopt;
    try {
        platform::Value content = platform::AmfReader::decode(platform::inflateRaw(*read.bytes));
        const platform::Value* registry = content.isRecord() ? content.asRecord().find("Runequay::ENUM") : nullptr;
        const platform::Value* diamonds =
            registry && registry->isRecord() ? registry->asRecord().find("_diamonds") : nullptr;
        if (!diamonds || !diamonds->isNumber())
            return std::nullopt;
        return static_cast<unsigned>(diamonds->asNumber());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// In a child: starts from the file and saves a diamond more, again and again, until killed.
[[noreturn]] void saveUntilKilled(const fs::path& dir, int ready)
{
    try {
        platform::Platform p(storageAt(dir), platform::Platform::Screen::Headless);
        startSaving();
        SaveSystem::load();
        char one = 1;
        if (::write(ready, &one, 1) != 1)
            ::_exit(3);
        for (;;)
            ENUM::alterDiamonds(1, false);
    } catch (...) {
        ::_exit(2);
    }
}

TEST(KilledSave, AKillAtAnyMomentLeavesTheOldRecordOrTheNew)
{
    const char* count = std::getenv("RQ_KILLS");
    const int kills = count && *count ? std::stoi(count) : 150;
    const fs::path dir = fs::temp_directory_path() / "runequay-killed-save";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937 random(1230);
    unsigned last = 0;
    bool seen = false;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            saveUntilKilled(dir, pipe[1]);
        }
        ::close(pipe[1]);
        char ready = 0;
        const bool started = ::read(pipe[0], &ready, 1) == 1;
        ::close(pipe[0]);
        // Anywhere in the saves that follow: some land between them, most inside one.
        ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(started) << "the saving child ended with " << WEXITSTATUS(status);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended with " << WEXITSTATUS(status);

        std::optional<unsigned> diamonds = savedDiamonds(dir / "save.dat");
        if (!seen && !platform::fileExists(dir / "save.dat"))
            continue; // killed before the first save was in place
        seen = true;
        ASSERT_TRUE(diamonds) << "the save file does not load";
        ASSERT_GE(*diamonds, last) << "a saved record was lost";
        last = *diamonds;
    }
    // What a start finds is the last record, and the writers' leftovers do not pile up.
    platform::Platform p(storageAt(dir), platform::Platform::Screen::Headless);
    startSaving();
    ASSERT_TRUE(SaveSystem::load());
    EXPECT_EQ(ENUM::diamonds(), last);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        ++files;
    EXPECT_LE(files, 2U) << "temporaries of killed saves stay in the storage";
}

TEST(KilledSave, EachFailingStepOfAWriteKeepsTheOldRecord)
{
    const fs::path dir = fs::temp_directory_path() / "runequay-failed-save";
    fs::remove_all(dir);
    platform::Platform p(storageAt(dir), platform::Platform::Screen::Headless);
    startSaving();
    ENUM::alterDiamonds(5, false);
    const unsigned saved = ENUM::diamonds();
    for (platform::WriteStep step : {platform::WriteStep::Open, platform::WriteStep::Write, platform::WriteStep::Flush,
                                     platform::WriteStep::Sync, platform::WriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        platform::failNextAtomicWriteAt(step);
        ENUM::alterDiamonds(1, false);
        EXPECT_EQ(savedDiamonds(dir / "save.dat"), saved);
        ENUM::alterDiamonds(-1, false);
    }
    ENUM::alterDiamonds(1, false);
    ASSERT_TRUE(SaveSystem::load());
    EXPECT_EQ(ENUM::diamonds(), saved + 1);
    EXPECT_EQ(savedDiamonds(dir / "save.dat"), saved + 1);
}

} // namespace
