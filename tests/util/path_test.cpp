/*
 * Checks the helpers that look up files and take paths, names and words apart. The FileThere tests
 * work on real entries in a TempDir, which is removed when the test ends; the others only handle
 * text and need no such files. Their tables use both slash and backslash, so the same results are
 * required on each platform. An unusable name gives an empty text instead of an error.
 */
#include "util/path.h"

#include "util/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolva {
namespace {

TEST(FileThere, FindsFilesOnly) {
    TempDir dir;
    const std::u16string file = dir.Write("f.txt", "x").u16string();
    const std::u16string folder = dir.path().u16string();

    EXPECT_TRUE(FileThere(file));
    EXPECT_FALSE(FileThere(folder));
    EXPECT_FALSE(FileThere(folder + u"/missing"));
    EXPECT_FALSE(FileThere(u""));
}

#ifndef _WIN32
// Windows lets only privileged users make symbolic links.
TEST(FileThere, FollowsLinks) {
    TempDir dir;
    dir.Write("f.txt", "x");
    const std::u16string folder = dir.path().u16string();
    std::filesystem::create_symlink(dir.path() / "f.txt", dir.path() / "link");
    // The target is never created, so the link itself exists but leads nowhere; FileThere has to
    // judge the target, not the link.
    std::filesystem::create_symlink(dir.path() / "gone", dir.path() / "dangling");
    EXPECT_TRUE(FileThere(folder + u"/link"));
    EXPECT_FALSE(FileThere(folder + u"/dangling"));
}
#endif

TEST(SplitPath, SplitsAtSingleAndDoubledSeparators) {
    struct Case {
        std::u16string_view path;
        int hi;
        int last;
        std::vector<std::u16string> parts;  // the first last + 1 slots
    };
    // Two equal separators in a row count as one, but a slash followed by a backslash counts as
    // two and leaves an empty part. Of three backslashes the first two pair up and the third
    // splits again, giving a, an empty part and b. hi is the highest slot: with hi = 1, "a\b\c\d"
    // keeps a and puts the final part d in slot 1. A negative hi works like 0.
    const Case cases[] = {
        {u"C:\\jww\\f.jww", 80, 2, {u"C:", u"jww", u"f.jww"}},
        {u"\\\\srv\\share\\f.jww", 80, 3, {u"", u"srv", u"share", u"f.jww"}},
        {u"a/b/", 80, 2, {u"a", u"b", u""}},
        {u"a//b", 80, 1, {u"a", u"b"}},
        {u"a/\\b", 80, 2, {u"a", u"", u"b"}},
        {u"a\\\\\\b", 80, 2, {u"a", u"", u"b"}},
        {u"", 80, 0, {u""}},
        {u"a\\b\\c\\d", 1, 1, {u"a", u"d"}},
        {u"a\\b", 0, 0, {u"b"}},
        {u"a\\b", -3, 0, {u"b"}},
    };
    for (const Case& c : cases) {
        // The old entry must vanish: the result has exactly hi + 1 slots, 81 for hi = 80, and
        // those after the returned index are empty.
        std::vector<std::u16string> parts = {u"stale"};
        EXPECT_EQ(SplitPath(c.path, parts, c.hi), c.last) << c.path.size();
        ASSERT_EQ(parts.size(), static_cast<size_t>(std::max(c.hi, 0)) + 1);
        for (size_t i = 0; i < parts.size(); ++i)
            EXPECT_EQ(parts[i], i < c.parts.size() ? c.parts[i] : u"") << c.path.size() << " slot " << i;
    }
}

TEST(NthWord, CountsWordsBetweenSingleBlanks) {
    struct Case {
        std::u16string_view text;
        int n;
        std::u16string_view word;
    };
    // Words are counted from 1, and an n past the end gives the last word. Each blank separates,
    // so "ab  cd" has an empty second word and "ab cd " an empty third one.
    const Case cases[] = {
        {u"ab cd ef", 1, u"ab"}, {u"ab cd ef", 2, u"cd"}, {u"ab cd ef", 3, u"ef"},
        {u"ab cd ef", 5, u"ef"}, {u"ab  cd", 2, u""},     {u"図面 名", 2, u"名"},
        {u"abc", 4, u"abc"},     {u"ab cd ", 3, u""},     {u"", 1, u""},
    };
    for (const Case& c : cases) EXPECT_EQ(NthWord(c.text, c.n), c.word) << c.n;
}

TEST(FileNameOf, TakesTheTextAfterTheLastSeparator) {
    struct Case {
        std::u16string_view path;
        std::u16string_view name;
    };
    // The drive colon separates like a slash, so "C:f.jww" gives f.jww. A name that is only
    // blanks, or contains a bar or a control character such as the tab in the last row, gives an
    // empty text.
    const Case cases[] = {
        {u"C:\\jww\\図面.jww", u"図面.jww"},
        {u"C:f.jww", u"f.jww"},
        {u"dir/f.txt", u"f.txt"},
        {u"f", u"f"},
        {u"C:\\dir\\", u""},
        {u" \u3000", u""},
        {u"C:\\a|b.jww", u""},
        {u"C:\\a\tb.jww", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(FileNameOf(c.path), c.name) << c.path.size();
}

TEST(ChangeExtOf, ReplacesTheExtensionOfTheName) {
    struct Case {
        std::u16string_view name;
        std::u16string_view ext;
        std::u16string_view result;
    };
    // Only a dot in the last path part starts an extension: in "/opt/v1.2/tolva" the last dot
    // belongs to the folder, so .dat is appended. Only the final extension goes, f.tar.gz becoming
    // f.tar. An empty or forbidden name stays empty, even when an extension is given.
    const Case cases[] = {
        {u"図面.jww", u"", u"図面"},
        {u"f.tar.gz", u"", u"f.tar"},
        {u"f.jww", u".dat", u"f.dat"},
        {u"f", u".dat", u"f.dat"},
        {u"f", u"dat", u"fdat"},  // ext is appended as given
        {u"f.", u".dat", u"f.dat"},
        {u"/opt/v1.2/tolva", u".dat", u"/opt/v1.2/tolva.dat"},
        {u"C:\\v1.2\\f", u"", u"C:\\v1.2\\f"},
        {u"", u".dat", u""},
        {u"a<b.txt", u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(ChangeExtOf(c.name, c.ext), c.result) << c.name.size();
}

}  // namespace
}  // namespace tolva
