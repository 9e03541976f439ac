/*
 * Exercises reading and replacing files on a real file system, inside a TempDir that each test
 * makes for itself. The write tests look at the folder's entry count as well as the contents,
 * since a leftover temporary file would show up only there.
 */
#include "util/file_io.h"

#include "util/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace tolva {
namespace {

using namespace std::string_literals;

TEST(ReadFileBytes, ReadsEveryByteOrFails) {
    TempDir dir;
    // The null, CR LF and FF would expose reading as text, and the 200006 bytes in all a read that
    // stops early.
    const std::string bytes = "a\0b\r\n\xFF"s + std::string(200000, 'x');
    std::string out = "left over";
    EXPECT_TRUE(ReadFileBytes(dir.Write("data.bin", bytes), out));
    EXPECT_EQ(out, bytes);
    // The buffer still holds the previous file here, so an empty file has to clear it.
    EXPECT_TRUE(ReadFileBytes(dir.Write("empty.bin", ""), out));
    EXPECT_EQ(out, "");

    EXPECT_FALSE(ReadFileBytes(dir.path() / "missing.bin", out));
    EXPECT_FALSE(ReadFileBytes(dir.path(), out));
}

TEST(PathOf, ReachesFilesWithJapaneseNames) {
    TempDir dir;
    dir.Write(std::filesystem::path(u"図面.txt"), "x");
    const std::u16string folder = dir.path().u16string();
    std::string out;
    EXPECT_TRUE(ReadFileBytes(PathOf(folder + u"/図面.txt"), out));
    EXPECT_EQ(out, "x");
}

TEST(WriteFileAtomically, CreatesAndReplaces) {
    TempDir dir;
    const std::filesystem::path target = dir.path() / "out.txt";
    EXPECT_TRUE(WriteFileAtomically(target, "first, longer content"));
    // The second text is shorter, so writing over the old file without truncating it would leave a
    // tail of the first.
    EXPECT_TRUE(WriteFileAtomically(target, "second"));
    EXPECT_EQ(FileContents(target), "second");
    EXPECT_EQ(dir.EntryCount(), 1);
}

TEST(WriteFileAtomically, FailureLeavesTargetAndNoTemporaryFile) {
    TempDir dir;
    EXPECT_FALSE(WriteFileAtomically(dir.path() / "no such folder" / "out.txt", "x"));

    // A folder cannot be replaced by a file.
    std::filesystem::create_directory(dir.path() / "folder");
    EXPECT_FALSE(WriteFileAtomically(dir.path() / "folder", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder"));

    // A name at the length limit leaves no room for the temporary name, so
    // the write fails even where permissions do not (as for root).
    const std::filesystem::path old = dir.Write(std::string(250, 'n'), "old content");
    EXPECT_FALSE(WriteFileAtomically(old, "new content"));
    EXPECT_EQ(FileContents(old), "old content");
    // The two entries are the folder and the long-named file; a leftover from any of the three
    // failed writes would raise the count.
    EXPECT_EQ(dir.EntryCount(), 2);
}

}  // namespace
}  // namespace tolva
