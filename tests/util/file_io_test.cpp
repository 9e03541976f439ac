#include "util/file_io.h"

#include "util/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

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

// Content given as pieces is written one piece after the other, empty
// pieces and all.
TEST(WriteFileAtomically, WritesPiecesInOrder) {
    TempDir dir;
    const std::filesystem::path target = dir.Write("out.txt", "before");
    const std::string big(100000, 'x');
    const std::vector<std::string_view> pieces = {"hd\r\n", "", big, "\r\nlast"};
    EXPECT_TRUE(WriteFileAtomically(target, pieces));
    EXPECT_EQ(FileContents(target), "hd\r\n" + big + "\r\nlast");
    EXPECT_TRUE(WriteFileAtomically(target, std::vector<std::string_view>{}));
    EXPECT_EQ(FileContents(target), "");
    EXPECT_EQ(dir.EntryCount(), 1);
}

// A rewrite of a large file is thousands of short pieces, more than one
// call to the system takes: each still lands once, in order.
TEST(WriteFileAtomically, WritesThousandsOfPiecesInOrder) {
    TempDir dir;
    const std::filesystem::path target = dir.path() / "out.txt";
    std::vector<std::string> texts;
    for (int k = 0; k < 5000; ++k) texts.push_back(k % 7 == 0 ? "" : std::to_string(k) + std::string(k % 5, ';'));
    const std::vector<std::string_view> pieces(texts.begin(), texts.end());
    std::string whole;
    for (const std::string& t : texts) whole += t;
    EXPECT_TRUE(WriteFileAtomically(target, pieces));
    EXPECT_EQ(FileContents(target), whole);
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

// The file's own mode decides, also for root, whom the system would let
// replace it: the user made it read-only.
TEST(WriteFileAtomically, RefusesAReadOnlyFileAndLeavesItAsItWas) {
    TempDir dir;
    const std::filesystem::path file = dir.Write("JWC_TEMP.TXT", "as the host wrote it");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_TRUE(IsReadOnlyFile(file));
    std::error_code why;
    EXPECT_FALSE(WriteFileAtomically(file, "new", &why));
    EXPECT_EQ(why, std::errc::permission_denied);
    EXPECT_EQ(FileContents(file), "as the host wrote it");
    constexpr auto write = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                           std::filesystem::perms::others_write;
    EXPECT_EQ(std::filesystem::status(file).permissions() & write, std::filesystem::perms::none);
    EXPECT_EQ(dir.EntryCount(), 1);

    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_FALSE(IsReadOnlyFile(file));
    EXPECT_TRUE(WriteFileAtomically(file, "new"));
    EXPECT_FALSE(IsReadOnlyFile(dir.path() / "missing"));

    std::filesystem::create_directory(dir.path() / "folder");
    EXPECT_FALSE(WriteFileAtomically(dir.path() / "folder", "x", &why));
    EXPECT_EQ(why, std::errc::is_a_directory);
}

TEST(WriteFileAtomically, WritesThroughASymbolicLink) {
    TempDir dir;
    const std::filesystem::path real = dir.Write("real.txt", "old");
    std::filesystem::create_directory(dir.path() / "links");
    std::error_code linked;
    std::filesystem::create_symlink("../real.txt", dir.path() / "links" / "out.txt", linked);
    // Windows makes links for administrators only.
    if (linked) GTEST_SKIP() << "no symbolic links here: " << linked.message();
    std::filesystem::create_symlink("links/out.txt", dir.path() / "twice.txt");
    EXPECT_EQ(LinkTarget(dir.path() / "twice.txt"), dir.path() / "links" / "../real.txt");
    EXPECT_TRUE(WriteFileAtomically(dir.path() / "twice.txt", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "twice.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "links" / "out.txt"));
    EXPECT_EQ(FileContents(real), "new");
    // A link to a file not there yet makes that file.
    std::filesystem::create_symlink("made.txt", dir.path() / "dangling.txt");
    EXPECT_TRUE(WriteFileAtomically(dir.path() / "dangling.txt", "made"));
    EXPECT_EQ(FileContents(dir.path() / "made.txt"), "made");
}

// A write killed before its rename leaves its temporary file; the next
// write of the same file removes it once nothing has written to it for a
// while, and leaves every other file alone.
TEST(WriteFileAtomically, RemovesStaleTemporaryFilesOfItsOwn) {
    TempDir dir;
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const std::vector<std::pair<std::string, bool>> files = {
        {"out.txt.123-4.tmp", false},   // stale, of out.txt: removed
        {"out.txt.99-0.tmp", true},     // written to just now: a write in progress
        {"other.txt.123-4.tmp", true},  // another file's
        {"out.txt.12a-4.tmp", true},    // not a name of ours
        {"out.txt.123-4.tmp.keep", true},
    };
    for (const auto& [name, kept] : files) {
        const std::filesystem::path p = dir.Write(name, "half");
        if (name != "out.txt.99-0.tmp") std::filesystem::last_write_time(p, old);
    }
    // Beside the host's .BATs, whose names fit no narrow code page but 932.
    const std::filesystem::path bat = dir.Write(std::filesystem::path(u"隙間探し.BAT"), "REM");
    EXPECT_TRUE(WriteFileAtomically(dir.path() / "out.txt", "whole"));
    EXPECT_TRUE(std::filesystem::exists(bat));
    for (const auto& [name, kept] : files) EXPECT_EQ(std::filesystem::exists(dir.path() / name), kept) << name;
    EXPECT_TRUE(IsTemporaryNameFor("JWC_TEMP.TXT.5-0.tmp", "JWC_TEMP.TXT"));
    EXPECT_FALSE(IsTemporaryNameFor("JWC_TEMP.TXT.-0.tmp", "JWC_TEMP.TXT"));
    EXPECT_FALSE(IsTemporaryNameFor("JWC_TEMP.TXT", "JWC_TEMP.TXT"));
}

}  // namespace
}  // namespace tolva
