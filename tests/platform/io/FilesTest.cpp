/*
 * Tests whole-file reads, atomic replacement, deletion and directory creation on a real file
 * system. Each test works in the fresh folder its fixture supplies, and compares the folder's
 * listing as well as file contents, so that a stray temporary file counts as a failure. Write
 * errors are produced both by an armed fault and by real obstacles such as a missing parent
 * folder.
 */
#include "TempFolder.h"

#include "platform/io/Files.h"

#include <fstream>
#include <string>

using namespace platform;

namespace {

Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

} // namespace

using Files = TempFolder;

TEST_F(Files, ReadGivesBytesNothingForAMissingFileOrAnError)
{
    FileContents missing = readFile(dir / "none");
    EXPECT_TRUE(missing.missing());

    ASSERT_TRUE(writeFileAtomic(dir / "save.dat", text("abc")));
    FileContents read = readFile(dir / "save.dat");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.bytes, text("abc"));

    ASSERT_TRUE(writeFileAtomic(dir / "empty", {}));
    // An empty file yields present but empty bytes, which differs from the absent bytes of a
    // failed read.
    EXPECT_EQ(readFile(dir / "empty").bytes, Bytes{});

    // A folder exists but cannot be read as a file, so this is an error whose text names the path.
    FileContents folder = readFile(dir);
    EXPECT_FALSE(folder.ok());
    EXPECT_FALSE(folder.bytes);
    EXPECT_NE(folder.error.find(dir.string()), std::string::npos);
}

TEST_F(Files, AtomicWriteReplacesTheFileAndLeavesNothingElse)
{
    ASSERT_TRUE(writeFileAtomic(dir / "save.dat", text("old")));
    ASSERT_TRUE(writeFileAtomic(dir / "save.dat", text("new, and longer")));
    EXPECT_EQ(readFile(dir / "save.dat").bytes, text("new, and longer"));
    EXPECT_EQ(listing(), std::vector<std::string>{"save.dat"});
}

TEST_F(Files, EachFailingStepKeepsTheOldFileAndRemovesTheTemporary)
{
    // The old file must survive a failure at any step, the last being the rename that would have
    // replaced it.
    for (WriteStep step : {WriteStep::Open, WriteStep::Write, WriteStep::Flush, WriteStep::Sync, WriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        // Written anew each round, because the previous round ended with the folder empty.
        ASSERT_TRUE(writeFileAtomic(dir / "save.dat", text("old")));
        failNextAtomicWriteAt(step);
        IoStatus failed = writeFileAtomic(dir / "save.dat", text("new"));
        EXPECT_FALSE(failed.ok());
        EXPECT_FALSE(failed.error.empty());
        EXPECT_EQ(readFile(dir / "save.dat").bytes, text("old"));
        EXPECT_EQ(listing(), std::vector<std::string>{"save.dat"});

        // Without an old file, a failure leaves no file at all.
        ASSERT_TRUE(deleteFile(dir / "save.dat"));
        // The fault was used up by the write above, so it has to be armed again.
        failNextAtomicWriteAt(step);
        EXPECT_FALSE(writeFileAtomic(dir / "save.dat", text("new")).ok());
        EXPECT_TRUE(listing().empty());
    }
    // The fault was for one write only.
    EXPECT_TRUE(writeFileAtomic(dir / "save.dat", text("new")));
}

TEST_F(Files, RealFailuresAreReportedAndCleanedUp)
{
    // The parent folder is not created on the caller's behalf.
    IoStatus noFolder = writeFileAtomic(dir / "missing" / "save.dat", text("x"));
    EXPECT_FALSE(noFolder.ok());
    EXPECT_NE(noFolder.error.find("No such file"), std::string::npos) << noFolder.error;

    std::filesystem::create_directory(dir / "taken");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // write is tried. The file inside shows that the folder's contents survive.
    std::ofstream(dir / "taken" / "inside") << "keep";
    IoStatus overFolder = writeFileAtomic(dir / "taken", text("x"));
    EXPECT_FALSE(overFolder.ok());
    EXPECT_EQ(listing(), std::vector<std::string>{"taken"});
    EXPECT_EQ(readFile(dir / "taken" / "inside").bytes, text("keep"));
}

TEST_F(Files, DeleteExistsAndEnsureDirectory)
{
    // Deleting a file that is not there counts as success.
    EXPECT_TRUE(deleteFile(dir / "none"));
    ASSERT_TRUE(writeFileAtomic(dir / "f", text("x")));
    EXPECT_TRUE(fileExists(dir / "f"));
    // Only files count as existing here, so a folder gives false.
    EXPECT_FALSE(fileExists(dir));
    EXPECT_TRUE(deleteFile(dir / "f"));
    EXPECT_FALSE(fileExists(dir / "f"));

    EXPECT_TRUE(ensureDirectory(dir / "a" / "b" / "c"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b" / "c"));
    EXPECT_TRUE(ensureDirectory(dir / "a" / "b"));
    EXPECT_FALSE(deleteFile(dir / "a").ok()); // a folder is not a file

    ASSERT_TRUE(writeFileAtomic(dir / "plain", text("x")));
    // A plain file blocks the path both as the directory itself and as a parent of it.
    EXPECT_FALSE(ensureDirectory(dir / "plain").ok());
    EXPECT_FALSE(ensureDirectory(dir / "plain" / "below").ok());
}
